// The 5 x 5 grid dungeon, headless. Build: the level manager's dungeon build of its 25
// rooms (door scans, floors, enemies, the navigation mesh from the twins), timed alone.
// Frame: World::Frame of that dungeon with N enemies, the player scene in, no renderer:
// simulation only.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/game/StressScene.h"
#include "content/DungeonBuildStep.h"
#include "content/DungeonLevels.h"
#include "content/DungeonRooms.h"
#include "content/EnemyTemplates.h"
#include "content/GameScenes.h"
#include "level/DungeonManager.h"
#include "platform/core/World.h"

using namespace platform;

namespace {

constexpr float kDt = 1.f / 60.f;
using bench::Clock;
using bench::Ms;
using bench::Percentile;

// Places on the cross of tiles between the doorways, which no floor pattern opens.
Vec3 CrossPlace(int place) {
  const float out = 1.5f * static_cast<float>(place % 3 + 1);
  const float sign = (place / 3) % 2 == 0 ? 1.f : -1.f;
  return (place / 6) % 2 == 0 ? Vec3(sign * out, 0.f, 0.f) : Vec3(0.f, 0.f, sign * out);
}

void BM_MakeSimpleDungeonGrid(benchmark::State& state) {
  std::vector<double> ms;
  int enemies = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = bench::HeadlessWorld();
    content::RegisterGameScenes(world->Builds());
    world->LoadSingleNow(content::kGridDungeon);
    // The build step waits; the manager's start step collects the rooms.
    world->FindFirst<content::DungeonBuildStep>()->SetEnabled(false);
    world->Frame(kDt);
    auto* manager = world->FindFirst<game::DungeonManager>();
    state.ResumeTiming();
    const auto t0 = Clock::now();
    manager->MakeSimpleDungeon();
    ms.push_back(Ms(t0, Clock::now()));
    enemies = manager->ZombieCount;
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["build_ms"] = Percentile(ms, 0.5);
  state.counters["enemies"] = enemies;
}
BENCHMARK(BM_MakeSimpleDungeonGrid)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_DungeonGridFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto world = bench::HeadlessWorld();
  world->Builds().Add(content::kPlayerScene, "PlayerScene", content::BuildPlayerScene);
  world->Builds().Add(content::kGridDungeon, "Grid", [count](World& w) {
    const auto& layout = content::DungeonLayoutOf(content::kGridDungeon);
    content::BuildDungeon(w, layout, false);
    // N enemies dealt out over the rooms, zombies and skeletons by turns.
    const int side = static_cast<int>(layout.map.size());
    for (int k = 0; k < count; ++k) {
      const int room = k % (side * side);
      const int place = (k / (side * side)) % 12;
      const float lift = 0.5f * static_cast<float>(k / (side * side * 12));
      const Vec3 at = content::RoomCentre(layout, room / side, room % side) + CrossPlace(place) + Vec3(lift, 0.f, 0.f);
      w.Spawn(k % 2 == 0 ? content::ZombieTemplate() : content::SkeletonTemplate(), at, kIdentity)
          .SetName("Enemy " + std::to_string(k + 1));
    }
  });
  world->LoadSingleNow(content::kGridDungeon);
  bench::TimeFramesWithThePlayerIn(state, *world, kDt);
}
BENCHMARK(BM_DungeonGridFrame)->Arg(100)->Arg(300)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
