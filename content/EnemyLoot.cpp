#include "content/EnemyLoot.h"

#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/geometry/Material.h"
#include "platform/geometry/Mesh.h"
#include "platform/geometry/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"

namespace content {
using namespace platform;

namespace {
// One visible part of a pickup, offset from its root.
struct Part {
  std::shared_ptr<const Mesh> mesh;
  Vec3 offset;
  std::shared_ptr<Material> material;
};

// A pickup: parts to see, one box to lie on the floor with.
Template Pickup(const std::string& name, std::vector<Part> parts, Vec3 box, Vec3 boxCenter, float mass) {
  return Template(name, [=](Entity& root) {
    World& w = root.world();
    root.SetTag("Pickup");
    for (const Part& p : parts) {
      Entity& e = w.CreateEntity(name + " Part", &root);
      e.SetLocalPosition(p.offset);
      e.Add<MeshRenderer>(p.mesh, p.material);
    }
    root.Add<BoxCollider>(box).center = boxCenter;
    root.Add<RigidBody>().SetMass(mass);
  });
}

std::shared_ptr<Material> Shiny(const std::string& name, Color c, float glow) {
  auto m = std::make_shared<Material>(name, c);
  m->emission = Color(c.r * glow, c.g * glow, c.b * glow, 1.f);
  return m;
}
}  // namespace

const std::vector<Template>& GoldLoot() {
  static const std::vector<Template> loot = [] {
    auto gold = Shiny("Gold", Color(1.f, 0.78f, 0.15f, 1.f), 0.35f);
    const float r = 0.09f, h = 0.025f;
    auto coin = Mesh::Cylinder(r, h, 16);
    const Vec3 coinBox(2.f * r, h, 2.f * r);
    std::vector<Part> stack, pile;
    for (int i = 0; i < 4; ++i) stack.push_back({coin, Vec3(0.f, h * (0.5f + static_cast<float>(i)), 0.f), gold});
    pile = {{coin, Vec3(-0.07f, h * 0.5f, 0.02f), gold}, {coin, Vec3(0.08f, h * 0.5f, -0.03f), gold},
            {coin, Vec3(0.f, h * 1.5f, 0.01f), gold}};
    return std::vector<Template>{
        Pickup("Gold Stack", stack, Vec3(2.f * r, 4.f * h, 2.f * r), Vec3(0.f, 2.f * h, 0.f), 0.2f),
        Pickup("Gold Pile", pile, Vec3(0.34f, 2.f * h, 2.f * r), Vec3(0.f, h, 0.f), 0.15f),
        Pickup("Gold Coin", {{coin, Vec3(0.f, h * 0.5f, 0.f), gold}}, coinBox, Vec3(0.f, h * 0.5f, 0.f), 0.05f),
    };
  }();
  return loot;
}

const std::vector<Template>& HealthLoot() {
  static const std::vector<Template> loot = [] {
    auto glass = Shiny("Health Potion", Color(0.9f, 0.1f, 0.15f, 1.f), 0.3f);
    auto cork = std::make_shared<Material>("Cork", Color(0.55f, 0.4f, 0.25f, 1.f));
    auto big = Pickup("Health Potion",
                      {{Mesh::Sphere(0.11f, 12, 8), Vec3(0.f, 0.11f, 0.f), glass},
                       {Mesh::Cylinder(0.035f, 0.1f, 8), Vec3(0.f, 0.25f, 0.f), glass},
                       {Mesh::Cylinder(0.04f, 0.04f, 8), Vec3(0.f, 0.31f, 0.f), cork}},
                      Vec3(0.22f, 0.33f, 0.22f), Vec3(0.f, 0.165f, 0.f), 0.4f);
    auto small = Pickup("Small Health Potion",
                        {{Mesh::Cylinder(0.06f, 0.16f, 10), Vec3(0.f, 0.08f, 0.f), glass},
                         {Mesh::Cylinder(0.03f, 0.04f, 8), Vec3(0.f, 0.18f, 0.f), cork}},
                        Vec3(0.12f, 0.2f, 0.12f), Vec3(0.f, 0.1f, 0.f), 0.25f);
    return std::vector<Template>{big, small};
  }();
  return loot;
}

const std::vector<Template>& AmmoLoot() {
  static const std::vector<Template> loot = [] {
    auto crate = std::make_shared<Material>("Ammo Box", Color(0.3f, 0.36f, 0.18f, 1.f));
    auto brass = Shiny("Shells", Color(0.85f, 0.6f, 0.2f, 1.f), 0.2f);
    const Vec3 box(0.36f, 0.18f, 0.24f);
    auto shells = Pickup("Shell Box",
                         {{Mesh::Box(box), Vec3(0.f, box.y * 0.5f, 0.f), crate},
                          {Mesh::Box(Vec3(0.3f, 0.03f, 0.18f)), Vec3(0.f, box.y + 0.015f, 0.f), brass}},
                         Vec3(box.x, box.y + 0.03f, box.z), Vec3(0.f, (box.y + 0.03f) * 0.5f, 0.f), 1.f);
    const Vec3 small(0.24f, 0.14f, 0.16f);
    auto grenades = Pickup("Grenade Box", {{Mesh::Box(small), Vec3(0.f, small.y * 0.5f, 0.f), crate}}, small,
                           Vec3(0.f, small.y * 0.5f, 0.f), 0.8f);
    return std::vector<Template>{shells, grenades};
  }();
  return loot;
}

}  // namespace content
