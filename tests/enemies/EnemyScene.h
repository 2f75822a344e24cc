#pragma once
// Small fixture scenes for enemy tests: floors and walls that both the navigation build and
// the patrol rays see, a recording stand-in for the player, a minimal enemy, and a replay of
// the random draws an enemy's start step makes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "enemies/AnimationEventPropagator.h"
#include "enemies/Enemy.h"
#include "menus/Options.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/SoundSource.h"
#include "platform/audio/Synth.h"
#include "platform/core/Random.h"
#include "platform/core/TestWorld.h"
#include "platform/geometry/Mesh.h"
#include "platform/geometry/MeshRenderer.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/SkinRenderer.h"
#include "player/FPS_Player_Controller.h"
#include "tests/common/Fixtures.h"
#include "tests/common/RecordingPlayer.h"

namespace enemytest {

using namespace platform;
using game::Enemy;
using State = game::Enemy::ZombieState;
using Type = game::Enemy::EnemyType;

// A solid box seen by the navigation build (renderer) and by rays (collider).
inline Entity& AddBlock(World& w, const std::string& name, Vec3 center, Vec3 size, int layer = kDefaultLayer) {
  return fixtures::AddBox(w, name, center, size, fixtures::Seen::ByBoth, layer);
}

// A square floor whose top is at y = 0.
inline Entity& AddFloor(World& w, float size = 40.f, Vec3 center = Vec3(0.f)) {
  fixtures::FloorSpec floor = fixtures::kEnemyFloor;
  floor.size = size;
  return fixtures::AddFloor(w, floor, center);
}

// A wall across the horizontal axis direction `dir` (one of +-X, +-Z), its near face
// `distance` from `from`.
inline Entity& AddWallAcross(World& w, Vec3 from, Vec3 dir, float distance, int layer = kDefaultLayer) {
  const float thick = 0.4f, height = 2.5f, width = 8.f;
  const Vec3 a(std::abs(dir.x), 0.f, std::abs(dir.z));
  const Vec3 size = a * thick + (Vec3(1.f, 0.f, 1.f) - a) * width + Vec3(0.f, height, 0.f);
  const Vec3 center = Vec3(from.x, 0.f, from.z) + dir * (distance + thick * 0.5f) + Vec3(0.f, height * 0.5f, 0.f);
  return AddBlock(w, "Wall", center, size, layer);
}

inline void BuildNav(World& w) { ASSERT_TRUE(fixtures::BuildNav(w)); }

using fixtures::RecordingPlayer;

// A player at `at`; with `body` it has a kinematic ball tagged "Player" that detector
// spheres notice.
inline RecordingPlayer& AddPlayer(World& w, Vec3 at, bool body = false) {
  Entity& e = w.CreateEntity("Player");
  e.SetPosition(at);
  e.SetTag("Player");
  if (body) {
    e.Add<SphereCollider>(0.4f);
    e.Add<RigidBody>().SetKinematic(true);
  }
  return e.Add<RecordingPlayer>();
}

// An animator controller with the parameters an enemy drives and no transitions, so a
// trigger stays set until the test reads and resets it.
inline std::shared_ptr<const AnimatorController> ProbeController() {
  auto ctl = std::make_shared<AnimatorController>();
  ctl->AddFloat("Speed").AddTrigger("Attack");
  ctl->AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.f, true));
  return ctl;
}

struct MinimalEnemy {
  Enemy* enemy = nullptr;
  Entity* root = nullptr;
  Entity* skin = nullptr;
  Animator* animator = nullptr;
  game::AnimationEventPropagator* relay = nullptr;
};

// A root with an Enemy and one skin: animator, event relay and a skin renderer below it.
// Its heading after the start step's random turn is `heading` (about +Y, degrees) when
// `startTurn` is the turn that step will draw.
inline MinimalEnemy AddEnemy(World& w, const std::string& name, Vec3 at, Type type = Type::Zombie,
                             int startTurn = 0, float heading = 0.f) {
  MinimalEnemy m;
  m.root = &w.CreateEntity(name);
  m.root->SetPosition(at);
  m.root->SetRotation(AngleAxis(heading - static_cast<float>(startTurn), kUp));
  m.skin = &w.CreateEntity(name + " Skin", m.root);
  m.animator = &m.skin->Add<Animator>();
  m.animator->controller = ProbeController();
  m.relay = &m.skin->Add<game::AnimationEventPropagator>();
  w.CreateEntity(name + " Mesh", m.skin).Add<SkinRenderer>();
  m.enemy = &m.root->Add<Enemy>();
  m.enemy->thisEnemyType = type;
  m.enemy->PatrolPointsMask = LayerMaskOf(kDefaultLayer);  // walls on the default layer
  m.enemy->RandomZombieSounds = {synth::Tone(200.f, 0.5f)};
  return m;
}

// The draws an enemy's start step makes, in its order, for the first enemy to start in a
// world of seed `seed` (nothing else draws before it in these scenes).
struct StartDraws {
  float restDuration;
  int turn;
  int patrolCount;
  int gibDraw;  // zombies only; -1 for a skeleton
  float firstGroan;
  float groanPeriod;
};

inline StartDraws Replay(Random& r, Type type = Type::Zombie) {
  StartDraws d{};
  d.restDuration = r.Float(1.f, 3.f);
  d.turn = r.Int(0, 360);
  d.patrolCount = r.Int(2, 7);
  d.gibDraw = type == Type::Zombie ? r.Int(0, 2) : -1;
  d.firstGroan = r.Float(1.f, 10.f);
  d.groanPeriod = r.Float(10.f, 15.f);
  return d;
}

inline StartDraws Replay(uint32_t seed, Type type = Type::Zombie) {
  Random r(seed);
  return Replay(r, type);
}

// The first seed whose start draws satisfy `want`.
inline uint32_t SeedWhere(const std::function<bool(const StartDraws&)>& want, Type type = Type::Zombie) {
  for (uint32_t seed = 1; seed < 100000; ++seed)
    if (want(Replay(seed, type))) return seed;
  ADD_FAILURE() << "no seed found";
  return 0;
}

inline uint32_t SeedWithPatrolCount(int count, Type type = Type::Zombie) {
  return SeedWhere([count](const StartDraws& d) { return d.patrolCount == count; }, type);
}

using fixtures::Flat;

// Direction of try `i` of `count` from a heading of `heading` degrees.
inline Vec3 TryDirection(float heading, int i, int count) {
  return AngleAxis(heading + 360.f / static_cast<float>(count) * static_cast<float>(i), kUp) * kForward;
}

// Restores the global sound-effect switch.
struct SfxGuard {
  bool saved;
  SfxGuard() : saved(game::Options::SfxOn) {}
  ~SfxGuard() { game::Options::SfxOn = saved; }
};

}  // namespace enemytest
