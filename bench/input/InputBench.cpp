// Input's share of a frame: turning device state into this frame's values, then the reads
// a player, a weapon and a menu make.
#include <benchmark/benchmark.h>

#include "platform/core/World.h"
#include "platform/input/Input.h"

using namespace platform;

static void BM_InputFrameAndReads(benchmark::State& state) {
  World w(WorldOptions{1, false});
  auto& in = w.Service<Input>();
  const char* reads[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel", "SwapCamera",
                         "Sprint", "Jump", "NextWeapon", "PreviousWeapon", "Reload", "Fire1", "Pause",
                         "Submit", "Cancel", "MenuUp", "MenuDown"};
  bool flip = false;
  for (auto _ : state) {
    in.SetKey(Key::W, flip = !flip);
    in.AddMouseMotion(Vec2(3.f, -1.f));
    in.BeginFrame(1.f / 60.f);
    float sum = 0.f;
    for (const char* r : reads) sum += in.Axis(r) + (in.Pressed(r) ? 1.f : 0.f);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_InputFrameAndReads);
