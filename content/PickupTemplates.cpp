/*
 * Turns short descriptions of pickups into templates that build the finished entity. The helpers
 * for gold, ammunition and potions derive visible parts and a collision box from a few sizes, then
 * pass a PickupSpec to Make, which wraps it in a building function. Most public functions keep
 * their template in a function-local static, so it is made on first use and its meshes and
 * materials are shared by every copy; keys are the exception, made anew for each call.
 */
#include "content/PickupTemplates.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "level/GameLayers.h"
#include "platform/audio/SoundSource.h"
#include "platform/audio/Synth.h"
#include "platform/core/World.h"
#include "platform/geometry/Material.h"
#include "platform/geometry/Mesh.h"
#include "platform/geometry/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "player/Pickup.h"

namespace content {
using namespace platform;
using Type = game::Pickup::PickupType;

namespace {
// Wide enough to take in a pickup lying beside the player's path, small enough that
// two pickups side by side are taken one at a time.
constexpr float kTriggerRadius = 0.45f;

// One visible part of a pickup, offset from its root.
struct Part {
  std::shared_ptr<const Mesh> mesh;
  Vec3 offset;
  std::shared_ptr<Material> material;
  // Stays zero for parts listed with three values.
  Vec3 euler{0.f};
};

// Everything needed to build one kind of pickup. Offsets and box are relative to the root, and the
// builders here keep the lowest point at y 0, so a pickup spawned at floor height rests on the
// floor.
struct PickupSpec {
  std::string name;
  Type type;
  int amount;
  std::vector<Part> parts;
  Vec3 box;        // what it lies on
  Vec3 boxCenter;
  float mass;      // the hop is a fixed impulse: lighter things hop higher
  std::shared_ptr<const SoundClip> sound;
};

Template Make(PickupSpec s, std::string key = {}) {
  // Captures by value because the template runs this long after the arguments of Make are gone.
  return Template(s.name, [s, key](Entity& root) {
    World& w = root.world();
    root.SetTag("Pickup");
    for (const Part& p : s.parts) {
      Entity& e = w.CreateEntity(s.name + " Part", &root);
      e.SetLocalPosition(p.offset);
      e.SetLocalRotation(Euler(p.euler));
      e.Add<MeshRenderer>(p.mesh, p.material);
    }
    // The solid box sits on the root beside the rigid body, so the pickup can land and rest; the
    // larger sphere below is only a trigger.
    root.Add<BoxCollider>(s.box).center = s.boxCenter;
    // On a child of its own, on the layer that plain rays pass: shots aimed past a pickup
    // must not stop at its reach.
    Entity& reach = w.CreateEntity("Pickup Reach", &root);
    reach.SetLayer(LayerIndex(game::Layer::Detector));
    auto& trigger = reach.Add<SphereCollider>(kTriggerRadius);
    trigger.SetTrigger(true);
    // Centred on the box, not on the root at floor level, so the reach extends evenly around the
    // visible thing.
    trigger.center = s.boxCenter;
    root.Add<RigidBody>().SetMass(s.mass);
    auto& sound = root.Add<SoundSource>();
    sound.clip = s.sound;
    auto& pickup = root.Add<game::Pickup>();
    pickup.thisPickupType = s.type;
    pickup.amount = s.amount;
    pickup.key = key;
  });
}

// Scales the emission from the base colour, so the glow keeps the hue: gold at glow 0.35 emits
// about (0.35, 0.27, 0.05).
std::shared_ptr<Material> Shiny(const std::string& name, Color c, float glow) {
  auto m = std::make_shared<Material>(name, c);
  m->emission = Color(c.r * glow, c.g * glow, c.b * glow, 1.f);
  return m;
}

// Two quick rising notes; coins ring higher, potions bubble lower, the rest click.
std::shared_ptr<const SoundClip> Chime(float hz, synth::Wave wave, const char* name) {
  using namespace synth;
  const Envelope blip{0.002f, 0.03f, 0.5f, 0.06f};
  auto first = Tone(hz, 0.08f, 0.35f, wave, blip);
  // Starts a fifth above the first note and climbs to its octave, so a coin at 1320 Hz sweeps from
  // 1980 to 2640. The slow 0.06 s attack lets the first note be heard before this one swells.
  auto second = Sweep(hz * 1.5f, hz * 2.f, 0.16f, 0.3f, wave, {0.06f, 0.04f, 0.5f, 0.08f});
  return Mix({first, second}, name);
}
// Synthesized on the first call and then shared, as are the three sounds below.
const std::shared_ptr<const SoundClip>& CoinSound() {
  static const std::shared_ptr<const SoundClip> s = Chime(1320.f, synth::Wave::Triangle, "CoinPickup");
  return s;
}
const std::shared_ptr<const SoundClip>& PotionSound() {
  static const std::shared_ptr<const SoundClip> s = Chime(520.f, synth::Wave::Sine, "PotionPickup");
  return s;
}
const std::shared_ptr<const SoundClip>& AmmoSound() {
  static const std::shared_ptr<const SoundClip> s = Chime(700.f, synth::Wave::Square, "AmmoPickup");
  return s;
}
const std::shared_ptr<const SoundClip>& TreasureSound() {
  static const std::shared_ptr<const SoundClip> s = Chime(880.f, synth::Wave::Triangle, "TreasurePickup");
  return s;
}

const auto& GoldMaterial() {
  static const auto m = Shiny("Gold", Color(1.f, 0.78f, 0.15f, 1.f), 0.35f);
  return m;
}
constexpr float kCoinR = 0.09f, kCoinH = 0.025f;

// Grows the box around the given coin centres. For the pile, left is -0.07 - 0.09 = -0.16 and
// right is 0.08 + 0.09 = 0.17, giving a width of 0.33 centred at x 0.005, with the top at 0.05.
// Depth is one coin's diameter, whatever the z offsets.
Template Gold(const std::string& name, int amount, std::vector<Vec3> coins) {
  auto coin = Mesh::Cylinder(kCoinR, kCoinH, 16);
  std::vector<Part> parts;
  float top = 0.f, left = 0.f, right = 0.f;
  for (Vec3 c : coins) {
    parts.push_back({coin, c, GoldMaterial()});
    top = std::max(top, c.y + kCoinH * 0.5f);
    left = std::min(left, c.x - kCoinR);
    right = std::max(right, c.x + kCoinR);
  }
  const Vec3 box(right - left, top, 2.f * kCoinR);
  return Make({name, Type::Gold, amount, parts, box, Vec3((left + right) * 0.5f, top * 0.5f, 0.f), 0.5f, CoinSound()});
}

struct Crate {
  const char* name;
  Type type;
  int amount;
  Vec3 size;
  Color lid;  // the colour of what lies on top: shells, grenades, rockets, spikes
  float mass;
};

Template AmmoCrate(const Crate& c) {
  static const auto wood = std::make_shared<Material>("Ammo Box", Color(0.3f, 0.36f, 0.18f, 1.f));
  const Vec3 lid(c.size.x * 0.8f, 0.03f, c.size.z * 0.75f);
  const float h = c.size.y + lid.y;
  return Make({c.name, c.type, c.amount,
               {{Mesh::Box(c.size), Vec3(0.f, c.size.y * 0.5f, 0.f), wood},
                {Mesh::Box(lid), Vec3(0.f, c.size.y + lid.y * 0.5f, 0.f), Shiny(std::string(c.name) + " Lid", c.lid, 0.25f)}},
               Vec3(c.size.x, h, c.size.z), Vec3(0.f, h * 0.5f, 0.f), c.mass, AmmoSound()});
}

// Stacks bulb, neck and cork from y 0 upwards. The large potion's top is 0.22 + 0.1 + 0.04 = 0.36.
// The neck is sunk 0.02 into the bulb, since the sphere curves away beneath the neck's rim and
// would otherwise show a gap.
Template Potion(const std::string& name, int amount, float r, float neck) {
  static const auto glass = Shiny("Health Potion", Color(0.9f, 0.1f, 0.15f, 1.f), 0.3f);
  static const auto cork = std::make_shared<Material>("Cork", Color(0.55f, 0.4f, 0.25f, 1.f));
  const float top = 2.f * r + neck + 0.04f;
  return Make({name, Type::HealthPotion, amount,
               {{Mesh::Sphere(r, 12, 8), Vec3(0.f, r, 0.f), glass},
                {Mesh::Cylinder(r * 0.32f, neck, 8), Vec3(0.f, 2.f * r + neck * 0.5f - 0.02f, 0.f), glass},
                {Mesh::Cylinder(r * 0.36f, 0.04f, 8), Vec3(0.f, top - 0.02f, 0.f), cork}},
               Vec3(2.f * r, top, 2.f * r), Vec3(0.f, top * 0.5f, 0.f), 0.6f, PotionSound()});
}
}  // namespace

const Template& GoldCoinPickup() {
  static const Template t = Gold("Gold Coin", 1, {Vec3(0.f, kCoinH * 0.5f, 0.f)});
  return t;
}
const Template& GoldPilePickup() {
  // The third coin's centre is one coin thickness higher, so it lies on the other two. The amount
  // is independent of the coins shown: three coins pay 5.
  static const Template t = Gold("Gold Pile", 5,
                                 {{-0.07f, kCoinH * 0.5f, 0.02f}, {0.08f, kCoinH * 0.5f, -0.03f}, {0.f, kCoinH * 1.5f, 0.01f}});
  return t;
}
const Template& GoldStackPickup() {
  static const Template t = [] {
    std::vector<Vec3> stack;
    // Centres rise by one thickness, from 0.0125 to 0.0875, so the coins touch without overlapping
    // and the stack is 0.1 high.
    for (int i = 0; i < 4; ++i) stack.emplace_back(0.f, kCoinH * (0.5f + static_cast<float>(i)), 0.f);
    return Gold("Gold Stack", 10, stack);
  }();
  return t;
}
const Template& HealthPotionPickup() {
  static const Template t = Potion("Health Potion", 25, 0.11f, 0.1f);
  return t;
}
const Template& SmallHealthPotionPickup() {
  static const Template t = Potion("Small Health Potion", 10, 0.07f, 0.06f);
  return t;
}
const Template& ShellsPickup() {
  static const Template t =
      AmmoCrate({"Shell Box", Type::ShotgunAmmo, 4, {0.36f, 0.18f, 0.24f}, {0.85f, 0.6f, 0.2f, 1.f}, 1.f});
  return t;
}
const Template& GrenadesPickup() {
  static const Template t =
      AmmoCrate({"Grenade Box", Type::Grenades, 2, {0.24f, 0.14f, 0.16f}, {0.35f, 0.5f, 0.2f, 1.f}, 0.8f});
  return t;
}
const Template& RocketsPickup() {
  static const Template t =
      AmmoCrate({"Rocket Box", Type::Rockets, 1, {0.5f, 0.14f, 0.18f}, {0.7f, 0.15f, 0.1f, 1.f}, 1.f});
  return t;
}
const Template& SpikesPickup() {
  static const Template t =
      AmmoCrate({"Spike Box", Type::Spikes, 6, {0.3f, 0.1f, 0.16f}, {0.2f, 0.55f, 0.75f, 1.f}, 0.7f});
  return t;
}

const Template& SecretPickup() {
  static const Template t = [] {
    // A sphere of so few segments shows flat facets, which makes it look like a cut gem.
    auto gem = Shiny("Secret Gem", Color(0.55f, 0.2f, 0.95f, 1.f), 0.6f);
    const float r = 0.12f;
    return Make({"Secret", Type::Secret, 1,
                 {{Mesh::Sphere(r, 6, 4), Vec3(0.f, r, 0.f), gem}},
                 Vec3(1.4f * r, 2.f * r, 1.4f * r), Vec3(0.f, r, 0.f), 0.5f, TreasureSound()});
  }();
  return t;
}

// Returns by value, because name and key differ from call to call and one static would freeze the
// first key; only the brass is shared. The shaft starts at x -0.06, just where the round head
// ends.
Template KeyPickup(const std::string& key) {
  static const auto brass = Shiny("Key", Color(0.95f, 0.75f, 0.3f, 1.f), 0.45f);
  return Make({"Key " + key, Type::Key, 1,
               {{Mesh::Cylinder(0.06f, 0.02f, 12), Vec3(-0.12f, 0.01f, 0.f), brass},
                {Mesh::Box({0.2f, 0.02f, 0.03f}), Vec3(0.04f, 0.01f, 0.f), brass},
                {Mesh::Box({0.03f, 0.02f, 0.06f}), Vec3(0.12f, 0.01f, 0.03f), brass}},
               Vec3(0.32f, 0.03f, 0.12f), Vec3(0.f, 0.015f, 0.f), 0.4f, TreasureSound()},
              key);
}

}  // namespace content
