// The audio update of one frame: 100 positioned looping voices among 2,000 entities (the
// ear is looked up among them every frame), on silence and on OpenAL's loopback mixer.
#include <benchmark/benchmark.h>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/Listener.h"
#include "platform/audio/SoundSource.h"
#include "platform/audio/Synth.h"
#include "platform/core/World.h"

using namespace platform;

static void Run(benchmark::State& state, AudioBackendKind kind) {
  World w(WorldOptions{1, false});
  auto& audio = w.InstallService(std::make_unique<AudioSystem>(w, kind));
  auto clip = synth::Tone(220.f, 1.f);
  w.CreateEntity("ear").Add<Listener>();
  for (int i = 0; i < 2000; ++i) {
    auto& e = w.CreateEntity("e");
    e.SetPosition(Vec3(static_cast<float>(i % 40), 0.f, static_cast<float>(i / 40)));
    if (i % 20 == 0) {
      auto& s = e.Add<SoundSource>();
      s.clip = clip;
      s.loop = true;
      s.spatialBlend = 1.f;
      s.Play();
    }
  }
  for (auto _ : state) audio.LateFrame(1.f / 60.f);
  state.counters["voices"] = audio.VoiceCount();
}

static void BM_AudioFrameNull(benchmark::State& state) { Run(state, AudioBackendKind::Null); }
static void BM_AudioFrameLoopback(benchmark::State& state) { Run(state, AudioBackendKind::Loopback); }
BENCHMARK(BM_AudioFrameNull);
BENCHMARK(BM_AudioFrameLoopback);
