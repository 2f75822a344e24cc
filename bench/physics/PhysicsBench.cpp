// The cost of one physics step with 500 awake dynamic boxes on a floor, of 1,000 rays
// and 1,000 sphere overlaps against a level of 25 rooms built from static boxes, and of
// the physics of a frame with 100 or 300 enemies in those rooms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RagdollJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

using namespace platform;

namespace {

Entity& StaticBox(World& w, Vec3 pos, Vec3 size) {
  Entity& e = w.CreateEntity("Wall");
  e.SetPosition(pos);
  e.Add<BoxCollider>(size);
  return e;
}

// 5 x 5 rooms of 10 x 10 with a floor, four walls with door gaps and a pillar.
void BuildLevel(World& w) {
  for (int rx = 0; rx < 5; ++rx)
    for (int rz = 0; rz < 5; ++rz) {
      const Vec3 c(rx * 10.f, 0.f, rz * 10.f);
      StaticBox(w, c + Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
      for (float side : {-1.f, 1.f}) {
        StaticBox(w, c + Vec3(side * 5.f, 1.5f, -3.f), Vec3(0.4f, 3, 4));
        StaticBox(w, c + Vec3(side * 5.f, 1.5f, 3.f), Vec3(0.4f, 3, 4));
        StaticBox(w, c + Vec3(-3.f, 1.5f, side * 5.f), Vec3(4, 3, 0.4f));
        StaticBox(w, c + Vec3(3.f, 1.5f, side * 5.f), Vec3(4, 3, 0.4f));
      }
      StaticBox(w, c + Vec3(2, 1.5f, 2), Vec3(1, 3, 1));
    }
}

}  // namespace

static void BM_StepWith500Boxes(benchmark::State& state) {
  World w(WorldOptions{1, false});
  StaticBox(w, Vec3(0, -0.5f, 0), Vec3(100, 1, 100));
  std::vector<RigidBody*> bodies;
  for (int i = 0; i < 500; ++i) {
    Entity& e = StaticBox(w, Vec3((i % 25) * 1.5f - 18.f, 0.5f + (i / 25) * 1.05f, 0.f), Vec3(1.f));
    bodies.push_back(&e.Add<RigidBody>());
  }
  auto& physics = w.Service<PhysicsWorld>();
  physics.PhysicsStep(0.02f);
  for (auto _ : state) {
    for (RigidBody* b : bodies) b->WakeUp();  // keep every box awake
    physics.PhysicsStep(0.02f);
  }
}
BENCHMARK(BM_StepWith500Boxes)->Unit(benchmark::kMillisecond);

static void BM_1000RaysIn25Rooms(benchmark::State& state) {
  World w(WorldOptions{1, false});
  BuildLevel(w);
  auto& physics = w.Service<PhysicsWorld>();
  int hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      const float a = i * 0.37f;
      const Vec3 origin((i % 50) * 1.f, 1.2f, (i / 20) * 1.f);
      auto h = physics.Raycast(origin, Vec3(std::cos(a), -0.05f, std::sin(a)), 30.f);
      hits += h.has_value();
    }
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_1000RaysIn25Rooms)->Unit(benchmark::kMillisecond);

static void BM_1000OverlapsIn25Rooms(benchmark::State& state) {
  World w(WorldOptions{1, false});
  BuildLevel(w);
  auto& physics = w.Service<PhysicsWorld>();
  size_t found = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      const Vec3 centre((i % 50) * 1.f, 1.f, (i / 20) * 1.f);
      found += physics.OverlapSphere(centre, 1.5f).size();
    }
  }
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_1000OverlapsIn25Rooms)->Unit(benchmark::kMillisecond);

// The physics side of a dungeon frame with many enemies, as the game's scenes build them:
// each enemy root moves on the floor (as its agent moves it) with a capsule on the enemy
// layer, a trigger sphere of radius 7 on the detector layer ahead of it, and 7 kinematic
// hit-zone bodies in a bone tree that its animation sways; the player's controller walks
// and looks ahead with a ray. The scenes keep detectors off the enemy layer and off each
// other. One iteration: every enemy and the player move, two controller moves, two rays,
// one physics step.
namespace {

constexpr int kEnemyLayer = 8;

struct EnemyRig {
  Entity* root = nullptr;
  std::vector<Entity*> swaying;  // bones the animation turns
  Vec3 home{0.f};
  float phase = 0.f;
};

Entity& Bone(World& w, const char* name, Entity& parent, Vec3 local, float radius, Vec3 box) {
  Entity& e = w.CreateEntity(name, &parent);
  e.SetLocalPosition(local);
  e.SetLayer(kEnemyLayer);
  auto& body = e.Add<RigidBody>();
  body.SetKinematic(true);
  body.SetUseGravity(false);
  if (radius > 0.f) e.Add<SphereCollider>(radius);
  else e.Add<BoxCollider>(box).center = Vec3(0.f, box.y * 0.5f, 0.f);
  if (parent.Get<RigidBody>()) e.Add<RagdollJoint>().connectedBody = Ref<RigidBody>(parent.Get<RigidBody>());
  return e;
}

EnemyRig MakeEnemy(World& w, Vec3 at, float heading) {
  EnemyRig rig;
  Entity& root = w.CreateEntity("Zombie");
  root.SetPosition(at);
  root.SetRotation(AngleAxis(heading, kUp));
  root.SetLayer(kEnemyLayer);
  root.Add<CapsuleCollider>(0.35f, 1.8f).center = Vec3(0.f, 0.9f, 0.f);
  Entity& detector = w.CreateEntity("Detector", &root);
  detector.SetLocalPosition(Vec3(0.f, 0.f, 4.f));
  detector.SetLayer(kIgnoreRaysLayer);
  detector.Add<SphereCollider>(7.f).SetTrigger(true);
  Entity& skin = w.CreateEntity("Skin", &root);
  Entity& hips = Bone(w, "Hips", skin, Vec3(0.f, 0.95f, 0.f), 0.f, Vec3(0.4f, 0.3f, 0.25f));
  Entity& spine = Bone(w, "Spine1", hips, Vec3(0.f, 0.3f, 0.f), 0.f, Vec3(0.45f, 0.5f, 0.26f));
  Bone(w, "Head", spine, Vec3(0.f, 0.55f, 0.f), 0.14f, Vec3(0.f));
  rig.swaying.push_back(&Bone(w, "LeftArm", spine, Vec3(-0.3f, 0.45f, 0.f), 0.f, Vec3(0.12f, 0.6f, 0.12f)));
  rig.swaying.push_back(&Bone(w, "RightArm", spine, Vec3(0.3f, 0.45f, 0.f), 0.f, Vec3(0.12f, 0.6f, 0.12f)));
  rig.swaying.push_back(&Bone(w, "LeftUpLeg", hips, Vec3(-0.12f, -0.1f, 0.f), 0.f, Vec3(0.14f, -0.85f, 0.14f)));
  rig.swaying.push_back(&Bone(w, "RightUpLeg", hips, Vec3(0.12f, -0.1f, 0.f), 0.f, Vec3(0.14f, -0.85f, 0.14f)));
  rig.root = &root;
  rig.home = at;
  rig.phase = heading;
  return rig;
}

void BM_FrameWithEnemies(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  World w(WorldOptions{1, false});
  BuildLevel(w);
  auto& physics = w.Service<PhysicsWorld>();
  physics.SetLayerCollision(kIgnoreRaysLayer, kEnemyLayer, false);
  physics.SetLayerCollision(kIgnoreRaysLayer, kIgnoreRaysLayer, false);
  std::vector<EnemyRig> enemies;
  for (int n = 0; n < count; ++n) {
    // Four a room at most, spread over the 25 rooms.
    const int room = n % 25, slot = (n / 25) % 4;
    const Vec3 c((room % 5) * 10.f, 0.f, (room / 5) * 10.f);
    const Vec3 at = c + Vec3(slot % 2 == 0 ? -2.5f : 2.5f, 0.f, slot < 2 ? -2.5f : 2.5f) +
                    Vec3(0.f, 0.f, 0.5f * static_cast<float>(n / 100));
    enemies.push_back(MakeEnemy(w, at, static_cast<float>(n * 37 % 360)));
  }
  Entity& player = w.CreateEntity("Player");
  player.SetTag("Player");
  player.SetPosition(Vec3(20.f, 1.05f, 20.f));
  auto& controller = player.Add<CharacterController>();
  controller.radius = 0.4f;
  physics.PhysicsStep(0.02f);

  float t = 0.f;
  auto frame = [&] {
    t += 0.02f;
    for (EnemyRig& e : enemies) {
      const float a = e.phase + t * 0.5f;
      e.root->SetPosition(e.home + Vec3(std::cos(a), 0.f, std::sin(a)) * 0.8f);
      e.root->SetRotation(AngleAxis(glm::degrees(a) + 90.f, kUp));
      const float swing = 25.f * std::sin(4.f * t + e.phase);
      for (size_t i = 0; i < e.swaying.size(); ++i)
        e.swaying[i]->SetLocalRotation(AngleAxis(i % 2 == 0 ? swing : -swing, kRight));
    }
    const Vec3 walk(std::cos(t * 0.3f) * 0.1f, 0.f, std::sin(t * 0.3f) * 0.1f);
    controller.Move(walk);
    controller.Move(Vec3(0.f, -0.2f, 0.f));
    benchmark::DoNotOptimize(physics.Raycast(player.Position() + Vec3(0.f, 0.7f, 0.f), walk, 5.f));
    benchmark::DoNotOptimize(physics.Raycast(player.Position(), Vec3(0.f, -1.f, 0.f), 3.f));
    physics.PhysicsStep(0.02f);
  };
  for (int i = 0; i < 10; ++i) frame();
  for (auto _ : state) frame();
  state.counters["colliders"] = static_cast<double>(count * 9 + 1);
}
BENCHMARK(BM_FrameWithEnemies)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

// The first frame of the same scene: every enemy is made and, as its start step does,
// casts four patrol rays from where it stands; then the first physics step.
void BM_FirstFrameWithEnemies(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<World>(WorldOptions{1, false});
    BuildLevel(*w);
    auto& physics = w->Service<PhysicsWorld>();
    physics.SetLayerCollision(kIgnoreRaysLayer, kEnemyLayer, false);
    physics.SetLayerCollision(kIgnoreRaysLayer, kIgnoreRaysLayer, false);
    physics.PhysicsStep(0.02f);
    state.ResumeTiming();
    int hits = 0;
    for (int n = 0; n < count; ++n) {
      const Vec3 at((n % 25 % 5) * 10.f, 0.f, (n % 25 / 5) * 10.f + 0.3f * static_cast<float>(n / 25));
      EnemyRig rig = MakeEnemy(*w, at, static_cast<float>(n));
      for (int i = 0; i < 4; ++i) {
        const Vec3 dir = AngleAxis(90.f * static_cast<float>(i), kUp) * rig.root->Forward();
        hits += physics.Raycast(at + kUp, dir, 5.f, AllLayersBut(kIgnoreRaysLayer, kEnemyLayer)).has_value();
      }
    }
    physics.PhysicsStep(0.02f);
    benchmark::DoNotOptimize(hits);
    state.PauseTiming();
    w.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstFrameWithEnemies)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

// Building and taking down the same scene: every collider leaves the world.
void BM_TeardownWithEnemies(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<World>(WorldOptions{1, false});
    BuildLevel(*w);
    w->Service<PhysicsWorld>().SetLayerCollision(kIgnoreRaysLayer, kEnemyLayer, false);
    w->Service<PhysicsWorld>().SetLayerCollision(kIgnoreRaysLayer, kIgnoreRaysLayer, false);
    for (int n = 0; n < count; ++n)
      MakeEnemy(*w, Vec3((n % 25 % 5) * 10.f, 0.f, (n % 25 / 5) * 10.f + 0.3f * static_cast<float>(n / 25)),
                static_cast<float>(n));
    w->Service<PhysicsWorld>().PhysicsStep(0.02f);
    state.ResumeTiming();
    w.reset();
  }
}
BENCHMARK(BM_TeardownWithEnemies)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
