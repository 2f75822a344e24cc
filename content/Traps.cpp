#include "content/Traps.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/Shapes.h"
#include "level/GameLayers.h"
#include "level/TorchAnimatedLight.h"
#include "level/WindowJumpScare.h"
#include "level/TrapProjectile.h"
#include "level/TrapTrigger.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/Synth.h"
#include "platform/core/World.h"
#include "platform/geometry/Mesh.h"
#include "platform/geometry/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"

namespace content {
using namespace platform;

namespace {

// The moving parts and the volumes sit on the trap layer: plain rays and shots pass them
// and the navigation build leaves them out.
constexpr int kMechanism = LayerIndex(game::Layer::TrapVolume);

// The switch: a volume over the whole tile, up to a player's knees.
const Vec3 kSwitchSize{2.4f, 1.2f, 2.4f};

// Spikes: a 4 x 4 bed that rests under the tile and rises through it.
constexpr int kSpikeRows = 4;
constexpr float kSpikeSpacing = 0.5f;
constexpr float kSpikeHeight = 0.9f;
constexpr float kSpikeBase = 0.14f;
constexpr float kSpikesHidden = -1.0f;  // y of the bed at rest: its tips under the tile top
constexpr float kSpikesRise = 0.08f;    // seconds to shoot up
constexpr float kSpikesHold = 1.5f;     // up until then
constexpr float kSpikesDown = 2.2f;     // back under by then
constexpr int kSpikeDamage = 10;

// Blade: a pendulum hung from a beam across the tile, swinging along local Z between the
// beam's posts.
constexpr float kPivotHeight = 3.2f;
constexpr float kArmLength = 2.3f;
constexpr float kBladeArc = 70.f;      // degrees each side of hanging straight down
constexpr float kSwingPeriod = 2.2f;   // seconds for a swing there and back
constexpr int kSwingKeys = 16;
constexpr int kBladeDamage = 20;
constexpr float kPostSpacing = 2.8f;

// Torch: a bracket, a handle leaning out of the wall and the flame on its top.
constexpr float kHandleLean = 25.f;  // degrees out from the wall
constexpr float kTorchRange = 4.5f;

// Window: a pane across the wall face, just proud of it, in a stone frame.
const Vec3 kPaneSize{1.0f, 1.3f, 0.06f};
constexpr float kFrameBar = 0.12f;

constexpr float kTwoPi = 6.2831853f;
constexpr float kRadiansPerDegree = kTwoPi / 360.f;

std::shared_ptr<Material> Iron() { return MakeMaterial("Trap Iron", Color(0.28f, 0.28f, 0.3f, 1.f)); }

std::shared_ptr<Material> Flame() {
  auto m = MakeMaterial("Torch Flame", Color(1.f, 0.82f, 0.35f, 1.f));
  m->unlit = true;
  return m;
}

// A square pyramid on the origin, its tip up.
std::shared_ptr<Mesh> Pyramid(float base, float height) {
  auto mesh = std::make_shared<Mesh>();
  const float h = base * 0.5f;
  const Vec3 tip(0.f, height, 0.f);
  const Vec3 corners[4] = {{-h, 0.f, -h}, {h, 0.f, -h}, {h, 0.f, h}, {-h, 0.f, h}};
  auto face = [&](Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const auto first = static_cast<uint32_t>(mesh->positions.size());
    for (const Vec3& p : {a, b, c}) {
      mesh->positions.push_back(p);
      mesh->normals.push_back(n);
      mesh->uvs.push_back(Vec2(0.f));
      mesh->indices.push_back(first + static_cast<uint32_t>(mesh->indices.size() % 3));
    }
  };
  for (int i = 0; i < 4; ++i) face(corners[(i + 1) % 4], corners[i], tip);
  face(corners[0], corners[1], corners[2]);
  face(corners[0], corners[2], corners[3]);
  return mesh;
}

std::shared_ptr<Mesh> SpikeBed() {
  auto bed = std::make_shared<Mesh>();
  const auto spike = Pyramid(kSpikeBase, kSpikeHeight);
  const float start = -kSpikeSpacing * (kSpikeRows - 1) * 0.5f;
  for (int i = 0; i < kSpikeRows; ++i)
    for (int j = 0; j < kSpikeRows; ++j) {
      const Vec3 at(start + kSpikeSpacing * static_cast<float>(i), 0.f, start + kSpikeSpacing * static_cast<float>(j));
      Mat4 place(1.f);
      place[3] = Vec4(at, 1.f);
      bed->Append(*spike, place);
    }
  return bed;
}

// A mesh-only part placed in its parent's space.
Entity& Part(World& w, const std::string& name, Entity& parent, Vec3 localCentre, std::shared_ptr<const Mesh> mesh,
             std::shared_ptr<Material> material) {
  Entity& e = w.CreateEntity(name, &parent);
  e.SetLocalPosition(localCentre);
  e.Add<MeshRenderer>(std::move(mesh), std::move(material));
  return e;
}

// A trigger volume on the trap layer.
BoxCollider& Volume(Entity& e, Vec3 size, Vec3 centre) {
  e.SetLayer(kMechanism);
  auto& box = e.Add<BoxCollider>(size);
  box.center = centre;
  box.SetTrigger(true);
  return box;
}

// The root of a trap: its switch and the animator whose "Trigger" moves from "Armed" to
// "Sprung".
Entity& TrapRoot(World& w, const std::string& name, Entity& parent, std::shared_ptr<const AnimationClip> armed,
                 std::shared_ptr<const AnimationClip> sprung) {
  Entity& root = w.CreateEntity(name, &parent);
  Volume(root, kSwitchSize, Vec3(0.f, kSwitchSize.y * 0.5f, 0.f));
  root.Add<game::TrapTrigger>();
  auto ctl = std::make_shared<AnimatorController>();
  ctl->AddTrigger("Trigger");
  ctl->AddState("Armed", std::move(armed));
  ctl->AddState("Sprung", std::move(sprung));
  ctl->AddTransition("Armed", "Sprung").OnTrigger("Trigger");
  root.Add<Animator>().controller = std::move(ctl);
  return root;
}

std::shared_ptr<const SoundClip> Scream() {
  return synth::Mix({synth::Sweep(1300.f, 420.f, 1.4f, 0.45f, synth::Wave::Saw, {0.01f, 0.2f, 0.8f, 0.4f}),
                     synth::Sweep(1750.f, 600.f, 1.4f, 0.25f, synth::Wave::Square, {0.01f, 0.2f, 0.7f, 0.4f}),
                     synth::NoiseBurst(1.2f, 0.2f, 0.6f, {0.01f, 0.f, 1.f, 0.5f}, 7)},
                    "scream");
}

}  // namespace

void BuildSpikeTrap(World& w, Entity& parent) {
  auto armed = std::make_shared<AnimationClip>("Spikes Armed", 1.f, true);
  armed->KeyPosition("Spikes", 0.f, Vec3(0.f, kSpikesHidden, 0.f));
  auto sprung = std::make_shared<AnimationClip>("Spikes Sprung", kSpikesDown, false);
  sprung->KeyPosition("Spikes", 0.f, Vec3(0.f, kSpikesHidden, 0.f))
      .KeyPosition("Spikes", kSpikesRise, Vec3(0.f))
      .KeyPosition("Spikes", kSpikesHold, Vec3(0.f))
      .KeyPosition("Spikes", kSpikesDown, Vec3(0.f, kSpikesHidden, 0.f));
  Entity& trap = TrapRoot(w, "Spike Trap", parent, armed, sprung);

  // The plate the spikes come through, just proud of the tile.
  const float plate = kSpikeSpacing * kSpikeRows;
  Part(w, "Spike Plate", trap, Vec3(0.f, 0.01f, 0.f), Mesh::Box(Vec3(plate, 0.02f, plate)), Iron())
      .SetLayer(kMechanism);

  Entity& spikes = w.CreateEntity("Spikes", &trap);
  spikes.SetLocalPosition(Vec3(0.f, kSpikesHidden, 0.f));
  spikes.Add<MeshRenderer>(SpikeBed(), Iron());
  // Hurts from a little above the spikes' bases to just under their tips.
  Volume(spikes, Vec3(plate, kSpikeHeight - 0.2f, plate), Vec3(0.f, kSpikeHeight * 0.5f, 0.f));
  spikes.Add<game::TrapProjectile>().DamageAmount = kSpikeDamage;
}

void BuildBladeTrap(World& w, Entity& parent) {
  auto held = [](float degrees) { return Vec3(degrees, 0.f, 0.f); };
  auto armed = std::make_shared<AnimationClip>("Blade Armed", 1.f, true);
  armed->KeyEuler("Blade Pivot", 0.f, held(kBladeArc));
  auto sprung = std::make_shared<AnimationClip>("Blade Swing", kSwingPeriod, true);
  for (int k = 0; k <= kSwingKeys; ++k) {
    const float phase = static_cast<float>(k) / static_cast<float>(kSwingKeys);
    sprung->KeyEuler("Blade Pivot", phase * kSwingPeriod, held(kBladeArc * std::cos(phase * kTwoPi)));
  }
  Entity& trap = TrapRoot(w, "Blade Trap", parent, armed, sprung);

  // Two posts and the beam the pendulum hangs from.
  const auto iron = Iron();
  for (const float side : {-1.f, 1.f}) {
    Entity& post = Part(w, "Blade Post", trap, Vec3(side * kPostSpacing * 0.5f, kPivotHeight * 0.5f, 0.f),
                        Mesh::Box(Vec3(0.16f, kPivotHeight, 0.16f)), iron);
    post.Add<BoxCollider>(Vec3(0.16f, kPivotHeight, 0.16f));
  }
  Part(w, "Blade Beam", trap, Vec3(0.f, kPivotHeight, 0.f), Mesh::Box(Vec3(kPostSpacing + 0.16f, 0.16f, 0.2f)), iron);

  Entity& pivot = w.CreateEntity("Blade Pivot", &trap);
  pivot.SetLocalPosition(Vec3(0.f, kPivotHeight, 0.f));
  pivot.SetLocalEuler(held(kBladeArc));
  pivot.SetLayer(kMechanism);
  Part(w, "Blade Arm", pivot, Vec3(0.f, -kArmLength * 0.5f, 0.f), Mesh::Box(Vec3(0.06f, kArmLength, 0.06f)), iron)
      .SetLayer(kMechanism);
  // A broad thin plate in the plane of the swing, cutting edge first.
  Entity& blade = Part(w, "Blade", pivot, Vec3(0.f, -kArmLength - 0.15f, 0.f), Mesh::Box(Vec3(0.04f, 0.36f, 1.2f)),
                       MakeMaterial("Blade Steel", Color(0.7f, 0.72f, 0.76f, 1.f)));
  // Wider than the plate, so a player anywhere between the posts is caught.
  Volume(blade, Vec3(1.4f, 0.5f, 1.2f), Vec3(0.f));
  blade.Add<game::TrapProjectile>().DamageAmount = kBladeDamage;
}

void BuildWallTorch(World& w, Entity& parent) {
  Entity& torch = w.CreateEntity("Wall Torch", &parent);
  const auto iron = Iron();
  Part(w, "Torch Bracket", torch, Vec3(0.f, 0.f, 0.12f), Mesh::Box(Vec3(0.12f, 0.12f, 0.24f)), iron);
  Entity& handle = Part(w, "Torch Handle", torch, Vec3(0.f, 0.15f, 0.25f), Mesh::Cylinder(0.04f, 0.5f, 8),
                        MakeMaterial("Torch Wood", Color(0.35f, 0.22f, 0.1f, 1.f)));
  handle.SetLocalEuler(Vec3(kHandleLean, 0.f, 0.f));
  const float lean = kHandleLean * kRadiansPerDegree;
  const Vec3 top = Vec3(0.f, 0.15f, 0.25f) + 0.25f * Vec3(0.f, std::cos(lean), std::sin(lean));
  Entity& flame = Part(w, "Torch Flame", torch, top + Vec3(0.f, 0.08f, 0.f), Mesh::Sphere(0.08f, 10, 8), Flame());
  flame.SetLocalScale(Vec3(1.f, 1.6f, 1.f));
  flame.Get<MeshRenderer>()->castShadows = false;

  Entity& lightObject = w.CreateEntity("Torch Light", &torch);
  lightObject.SetLocalPosition(top + Vec3(0.f, 0.3f, 0.3f));
  lightObject.Add<Light>(Light::Type::Point, Color(0.7f, 0.4f, 0.15f, 1.f), 1.7f, kTorchRange);
  lightObject.Add<game::TorchAnimatedLight>();
}

void BuildScaryWindow(World& w, Entity& parent) {
  Entity& pane = w.CreateEntity("Scary Window", &parent);
  pane.SetLocalPosition(Vec3(0.f, 0.f, kPaneSize.z * 0.5f));
  pane.SetTag("ScaryWindow");
  pane.Add<MeshRenderer>(Mesh::Box(kPaneSize), MakeMaterial("Window Glass", Color(0.06f, 0.08f, 0.12f, 1.f)));
  pane.Add<BoxCollider>(kPaneSize);
  auto& scare = pane.Add<game::WindowJumpScare>();
  scare.scaryImage = MakeMaterial("Scary Face", Color(0.95f, 0.08f, 0.05f, 1.f));
  scare.scaryImage->unlit = true;
  scare.scream = Scream();

  const auto stone = MakeMaterial("Window Frame", Color(0.3f, 0.28f, 0.26f, 1.f));
  const float t = kFrameBar, h = kPaneSize.y * 0.5f, d = kPaneSize.x * 0.5f, depth = 0.14f;
  const Vec3 across(kPaneSize.x + 2.f * t, t, depth), upright(t, kPaneSize.y, depth);
  Part(w, "Window Frame", parent, Vec3(0.f, h + t * 0.5f, depth * 0.5f), Mesh::Box(across), stone);
  Part(w, "Window Frame", parent, Vec3(0.f, -h - t * 0.5f, depth * 0.5f), Mesh::Box(across), stone);
  Part(w, "Window Frame", parent, Vec3(d + t * 0.5f, 0.f, depth * 0.5f), Mesh::Box(upright), stone);
  Part(w, "Window Frame", parent, Vec3(-d - t * 0.5f, 0.f, depth * 0.5f), Mesh::Box(upright), stone);
}

}  // namespace content
