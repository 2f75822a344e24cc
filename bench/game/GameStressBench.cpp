// The whole game under load, headless: the 5 x 5 room grid with N enemies and the player
// scene. Frame: median and p90 of World::Frame once the player is in. First frame: the
// frame that starts every enemy and builds the navigation mesh. Teardown: the world's end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/game/StressScene.h"
#include "platform/navigation/NavSurface.h"
#include "platform/render/Renderer.h"

using namespace platform;

namespace {

constexpr float kDt = 1.f / 60.f;
using bench::Clock;
using bench::Ms;
using bench::Percentile;

// The world as the game makes it headless: the renderer gathers draw lists without painting.
std::unique_ptr<World> MakeWorld(int enemies) {
  auto world = bench::HeadlessWorld();
  world->Service<Renderer>();
  bench::RegisterStressScenes(*world, enemies);
  world->LoadSingleNow(bench::kStressScene);
  return world;
}

void BM_GameFrame(benchmark::State& state) {
  auto world = MakeWorld(static_cast<int>(state.range(0)));
  bench::TimeFramesWithThePlayerIn(state, *world, kDt);
}
BENCHMARK(BM_GameFrame)->Arg(100)->Arg(300)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_GameFirstFrameAndTeardown(benchmark::State& state) {
  std::vector<double> first, teardown;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = MakeWorld(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    const auto t0 = Clock::now();
    world->Frame(kDt);
    const auto t1 = Clock::now();
    state.PauseTiming();
    bench::RunUntilPlayerLoaded(*world, kDt);
    state.ResumeTiming();
    const auto t2 = Clock::now();
    world.reset();
    const auto t3 = Clock::now();
    first.push_back(Ms(t0, t1));
    teardown.push_back(Ms(t2, t3));
  }
  state.counters["first_frame_ms"] = Percentile(first, 0.5);
  state.counters["teardown_ms"] = Percentile(teardown, 0.5);
}
BENCHMARK(BM_GameFirstFrameAndTeardown)->Arg(100)->Arg(300)->Iterations(3)->Unit(benchmark::kMillisecond);

// The navigation build of the grid alone (the first frame's share of it).
void BM_GameNavBuild(benchmark::State& state) {
  auto world = MakeWorld(0);
  auto* surface = world->FindFirst<NavSurface>();
  for (auto _ : state) surface->Build();
}
BENCHMARK(BM_GameNavBuild)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
