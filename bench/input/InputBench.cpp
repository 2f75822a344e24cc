// Input's share of a frame: turning device state into this frame's values, then the reads
// a player, a weapon and a menu make.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"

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

// A long script: its events spread over 10,000 frames, half by frame and half by time.
// A frame should cost what falls due in it, not the length of the script.
static void BM_InputLongScriptFrame(benchmark::State& state) {
  const int events = static_cast<int>(state.range(0));
  constexpr int kFrames = 10000;
  std::string text;
  for (int i = 0; i < events; ++i) {
    const int frame = 1 + static_cast<int>(static_cast<int64_t>(i) * kFrames / events);
    if (i % 2) text += "frame " + std::to_string(frame) + " axis Vertical " + (i % 4 == 1 ? "1\n" : "0\n");
    else text += "at " + std::to_string((frame - 1) / 60.0) + " move 1 -1\n";
  }
  std::string error;
  auto script = InputScript::Parse(text, &error);
  if (!script) {
    state.SkipWithError(error.c_str());
    return;
  }
  World w(WorldOptions{1, false});
  auto& in = w.Service<Input>();
  in.UseScript(*script);
  int frame = 0;
  for (auto _ : state) {
    if (++frame > kFrames) {
      state.PauseTiming();
      in.UseScript(*script);
      frame = 1;
      state.ResumeTiming();
    }
    w.Frame(1.f / 60.f);
    benchmark::DoNotOptimize(in.Axis("Vertical"));
  }
  state.SetLabel(std::to_string(events) + " events");
}
BENCHMARK(BM_InputLongScriptFrame)->Arg(1000)->Arg(100000);
