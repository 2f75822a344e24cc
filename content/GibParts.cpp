#include "content/GibParts.h"

#include <memory>
#include <string>

#include "enemies/ZombieParts.h"
#include "level/GameLayers.h"
#include "platform/core/World.h"
#include "platform/geometry/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TriggerCall.h"

namespace content {
using namespace platform;

namespace {

// The zombie's two skin colours: flesh and rags.
const Color kFlesh(0.35f, 0.5f, 0.3f, 1.f);
const Color kRags(0.45f, 0.42f, 0.3f, 1.f);

enum class Shape { Sphere, Box, Capsule };

struct GibRow {
  const char* name;
  Shape shape;
  Vec3 size;    // sphere: radius in x; box: extents; capsule: radius in x, height in y
  Vec3 offset;  // from the spawner, as on a standing body
  float mass;
  bool rags;
};

constexpr float kGibDrag = 0.1f;
constexpr float kGibAngularDrag = 2.f;

// Light parts: the burst is one physics step of at most 200 units of force.
constexpr GibRow kGibs[] = {
    {"Head", Shape::Sphere, {0.14f, 0.f, 0.f}, {0.f, 1.63f, 0.f}, 0.2f, false},
    {"Torso", Shape::Box, {0.42f, 0.55f, 0.24f}, {0.f, 1.2f, 0.f}, 0.5f, true},
    {"LeftArm", Shape::Capsule, {0.07f, 0.6f, 0.f}, {-0.32f, 1.2f, 0.f}, 0.2f, false},
    {"RightArm", Shape::Capsule, {0.07f, 0.6f, 0.f}, {0.32f, 1.2f, 0.f}, 0.2f, false},
    {"LeftLeg", Shape::Capsule, {0.09f, 0.8f, 0.f}, {-0.12f, 0.5f, 0.f}, 0.3f, true},
    {"RightLeg", Shape::Capsule, {0.09f, 0.8f, 0.f}, {0.12f, 0.5f, 0.f}, 0.3f, true},
};

Template MakeGib(const GibRow& g, const std::shared_ptr<Material>& material) {
  std::shared_ptr<const Mesh> mesh;
  switch (g.shape) {
    case Shape::Sphere: mesh = Mesh::Sphere(g.size.x); break;
    case Shape::Box: mesh = Mesh::Box(g.size); break;
    case Shape::Capsule: mesh = Mesh::Capsule(g.size.x, g.size.y); break;
  }
  const GibRow row = g;
  return Template(std::string("Zombie ") + g.name + " Gib", [row, mesh, material](Entity& root) {
    const int layer = LayerIndex(game::Layer::Enemy);
    root.SetLayer(layer);
    Entity& part = root.world().CreateEntity(row.name, &root);
    part.SetLayer(layer);
    part.SetLocalPosition(row.offset);
    part.Add<MeshRenderer>(mesh, material);
    switch (row.shape) {
      case Shape::Sphere: part.Add<SphereCollider>(row.size.x); break;
      case Shape::Box: part.Add<BoxCollider>(row.size); break;
      case Shape::Capsule: part.Add<CapsuleCollider>(row.size.x, row.size.y); break;
    }
    auto& body = part.Add<RigidBody>();
    body.SetMass(row.mass);
    // Rolling friction of a sort: a head or a limb comes to rest instead of rolling on
    // across the room.
    body.drag = kGibDrag;
    body.angularDrag = kGibAngularDrag;
  });
}

// The heap: corpses lying about, in the same colours, as static props.
struct CorpseProp {
  Vec3 offset;  // from the spawner
  Vec3 size;
  float yaw;
  bool rags;
};
constexpr CorpseProp kPile[] = {
    {{-0.4f, 0.12f, 1.3f}, {1.7f, 0.24f, 0.45f}, 10.f, true},
    {{0.6f, 0.12f, 1.6f}, {0.45f, 0.24f, 1.6f}, -25.f, true},
    {{0.1f, 0.36f, 1.45f}, {1.5f, 0.24f, 0.4f}, 60.f, false},
    {{-1.1f, 0.1f, 0.7f}, {0.2f, 0.2f, 0.7f}, 35.f, false},
    {{1.0f, 0.14f, 0.8f}, {0.28f, 0.28f, 0.28f}, 15.f, false},
};

}  // namespace

const std::vector<Template>& ZombieGibTemplates() {
  static const std::vector<Template> templates = [] {
    auto flesh = std::make_shared<Material>("Zombie Gib Flesh", kFlesh);
    auto rags = std::make_shared<Material>("Zombie Gib Rags", kRags);
    std::vector<Template> out;
    for (const GibRow& g : kGibs) out.push_back(MakeGib(g, g.rags ? rags : flesh));
    return out;
  }();
  return templates;
}

Entity& BuildGibPile(World& w, const GibPileLayout& layout) {
  auto flesh = std::make_shared<Material>("Corpse Flesh", kFlesh);
  auto rags = std::make_shared<Material>("Corpse Rags", kRags);
  Entity& pile = w.CreateEntity("Corpse Pile");
  pile.SetPosition(layout.spawner);
  for (const CorpseProp& p : kPile) {
    Entity& corpse = w.CreateEntity("Corpse", &pile);
    corpse.SetLocalPosition(p.offset);
    corpse.SetLocalRotation(AngleAxis(p.yaw, kUp));
    corpse.Add<MeshRenderer>(Mesh::Box(p.size), p.rags ? rags : flesh);
    corpse.Add<BoxCollider>(p.size);
  }

  Entity& spawner = w.CreateEntity("Gib Spawner");
  spawner.SetPosition(layout.spawner);
  auto& parts = spawner.Add<game::ZombieParts>();
  parts.Parts = ZombieGibTemplates();

  // On the detector layer: rays pass it and enemies do not set it off.
  Entity& trigger = w.CreateEntity("Gib Trigger");
  trigger.SetLayer(LayerIndex(game::Layer::Detector));
  trigger.SetPosition(layout.triggerCentre);
  trigger.Add<BoxCollider>(layout.triggerSize).SetTrigger(true);
  auto& call = trigger.Add<TriggerCall>();
  call.tag = "Player";
  call.target = Ref<Component>(parts);
  call.method = "SpawnParts";
  return spawner;
}

}  // namespace content
