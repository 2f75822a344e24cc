// The cost of one physics step with 500 awake dynamic boxes on a floor, and of 1,000 rays
// and 1,000 sphere overlaps against a level of 25 rooms built from static boxes.
#include <benchmark/benchmark.h>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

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
