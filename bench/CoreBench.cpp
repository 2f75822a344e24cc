// The cost of the frame machinery itself: a world of 2,000 entities with 5,000 trivial
// components, and spawning and destroying 500 entities.
#include <benchmark/benchmark.h>

#include "platform/core/World.h"

using namespace platform;

namespace {
struct Spin : Component {
  float acc = 0.f;
  void OnFrame() override { acc += DeltaTime(); }
};
// Unlike Spin, which touches only its own field, this one writes its entity's transform every
// frame, so the measured frame includes moved entities.
struct Bob : Component {
  void OnFrame() override { entity().SetLocalPosition(entity().LocalPosition() + Vec3(0.f, 0.001f, 0.f)); }
};

void BuildWorld(World& w) {
  for (int i = 0; i < 2000; ++i) {
    // Entities come in groups of four, a root and its three children: 6 - 6 % 4 = 4, so e6 hangs
    // under e4. The lookup by index needs a world that was empty at the start, with entities held
    // in creation order.
    Entity* parent = (i % 4 != 0) ? w.Entities()[static_cast<size_t>(i - i % 4)].get() : nullptr;
    Entity& e = w.CreateEntity("e" + std::to_string(i), parent);
    e.Add<Spin>();
    e.Add<Spin>();
    if (i % 2 == 0) e.Add<Bob>();
  }
  // 2000 * 2 + 1000 = 5000 components.
}
}  // namespace

static void BM_FrameOf2000EntitiesWith5000Components(benchmark::State& state) {
  World w(WorldOptions{1, false});
  BuildWorld(w);
  // One frame outside the timing, so that work done only on the first frame is not counted.
  w.Frame(1.f / 60.f);
  for (auto _ : state) w.Frame(1.f / 60.f);
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_FrameOf2000EntitiesWith5000Components)->Unit(benchmark::kMicrosecond);

static void BM_Spawn500AndDestroy500(benchmark::State& state) {
  World w(WorldOptions{1, false});
  // Each spawn makes a root and a child, so 500 spawns create 1,000 entities; the item count below
  // counts spawns.
  Template t("thing", [](Entity& root) {
    root.Add<Spin>();
    root.world().CreateEntity("child", &root).Add<Bob>();
  });
  for (auto _ : state) {
    std::vector<Entity*> made;
    made.reserve(500);
    for (int i = 0; i < 500; ++i) made.push_back(&w.Spawn(t, Vec3(static_cast<float>(i), 0, 0), kIdentity));
    w.Frame(1.f / 60.f);
    for (Entity* e : made) w.Destroy(*e);
    w.Frame(1.f / 60.f);
  }
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Spawn500AndDestroy500)->Unit(benchmark::kMicrosecond);
