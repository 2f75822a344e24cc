// The ambient components: torch flicker, probe interval, delayed removal and the props'
// randomised sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "level/AudioRandomize.h"
#include "level/DestroyDelayed.h"
#include "level/ReflectionProbeUpdater.h"
#include "level/TorchAnimatedLight.h"
#include "platform/audio/SoundSource.h"
#include "platform/audio/Synth.h"
#include "platform/core/Random.h"
#include "platform/render/Light.h"
#include "platform/render/ReflectionProbe.h"
#include "tests/level/TrapScene.h"

using namespace platform;
using namespace trapfix;

namespace {

constexpr uint32_t kSeed = 4242;
constexpr double kLoop = 6.283185307179586;  // seconds for the sample point to come round

Light& Torch(World& w, const std::string& name) {
  Entity& e = w.CreateEntity(name);
  auto& light = e.Add<Light>();
  e.Add<game::TorchAnimatedLight>();
  return light;
}

}  // namespace

TEST(TorchAnimatedLight, StartDrawsBaseThenSamplePointInThatOrder) {
  TestWorld tw(kSeed);
  Light& light = Torch(tw.world, "Torch");
  tw.RunFrame();
  Random replay(kSeed);
  const float base = replay.Float(1.5f, 1.9f), x = replay.Float(0.134f, 543.4567f), y = replay.Float(2.334f, 3787.4568f);
  auto& torch = *light.entity().Get<game::TorchAnimatedLight>();
  EXPECT_EQ(torch.startingIntensity, base);
  // One frame has moved the sample point by less than a frame time.
  EXPECT_NEAR(torch.x, x, 0.02f);
  EXPECT_NEAR(torch.y, y, 0.02f);
  EXPECT_NEAR(torch.angle, tw.frameTime, 1e-6f);
}

TEST(TorchAnimatedLight, FlickersWithinBoundsIndependentlyAndRepeatsEveryLoop) {
  for (const float fps : {30.f, 60.f, 144.f}) {
    SCOPED_TRACE(fps);
    TestWorld tw(kSeed, fps);
    Light& a = Torch(tw.world, "Torch A");
    Light& b = Torch(tw.world, "Torch B");
    std::vector<float> seriesA, seriesB;
    const int loopFrames = static_cast<int>(std::lround(kLoop * fps));
    for (int i = 0; i < 2 * loopFrames; ++i) {
      tw.RunFrame();
      seriesA.push_back(a.intensity);
      seriesB.push_back(b.intensity);
    }
    for (const auto* s : {&seriesA, &seriesB}) {
      const auto [lo, hi] = std::minmax_element(s->begin(), s->end());
      EXPECT_GE(*lo, 1.5f);
      EXPECT_LE(*hi, 3.9f);
      EXPECT_GT(*hi - *lo, 0.2f) << "it flickers";
    }
    // Independent: the two torches do not rise and fall together.
    double apart = 0.0;
    for (size_t i = 0; i < seriesA.size(); ++i) apart += std::abs((seriesA[i] - seriesA[0]) - (seriesB[i] - seriesB[0]));
    EXPECT_GT(apart / static_cast<double>(seriesA.size()), 0.05);
    // Each comes back to nearly where it was a loop earlier.
    for (size_t i = 0; i + static_cast<size_t>(loopFrames) < seriesA.size(); i += 17) {
      EXPECT_NEAR(seriesA[i + static_cast<size_t>(loopFrames)], seriesA[i], 0.05f) << "frame " << i;
      EXPECT_NEAR(seriesB[i + static_cast<size_t>(loopFrames)], seriesB[i], 0.05f) << "frame " << i;
    }
  }
}

TEST(TorchAnimatedLight, WithoutALightItStillRuns) {
  TestWorld tw(kSeed);
  Entity& e = tw.world.CreateEntity("Bare Torch");
  auto& torch = e.Add<game::TorchAnimatedLight>();
  tw.RunFrames(10);
  EXPECT_GE(torch.startingIntensity, 1.5f);
  EXPECT_NEAR(torch.angle, 10.f * tw.frameTime, 1e-5f);
}

TEST(ReflectionProbeUpdater, RendersOnceEveryIntervalPlusOneFrames) {
  struct Case {
    int everyNthFrame;
    std::vector<int> renderFrames;  // of the first 13
  };
  const Case cases[] = {
      {5, {6, 12}},
      {0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
      {-2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
      {1, {2, 4, 6, 8, 10, 12}},
      {12, {13}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.everyNthFrame);
    TestWorld tw;
    Entity& e = tw.world.CreateEntity("Probe");
    auto& probe = e.Add<ReflectionProbe>();
    e.Add<game::ReflectionProbeUpdater>().everyNthFrame = c.everyNthFrame;
    std::vector<int> rendered;
    for (int frame = 1; frame <= 13; ++frame) {
      const int before = probe.RenderCount();
      tw.RunFrame();
      if (probe.RenderCount() > before) rendered.push_back(frame);
    }
    EXPECT_EQ(rendered, c.renderFrames);
  }
}

TEST(ReflectionProbeUpdater, DefaultRendersSixHundredTimesInAMinuteOfFrames) {
  TestWorld tw;
  Entity& e = tw.world.CreateEntity("Probe");
  auto& probe = e.Add<ReflectionProbe>();
  e.Add<game::ReflectionProbeUpdater>();
  tw.RunFrames(3600);
  EXPECT_EQ(probe.RenderCount(), 600);
}

TEST(DestroyDelayed, RemovesItsObjectAndChildrenAfterKillTime) {
  struct Case {
    float killTime;
    int framesAlive;  // at 50 frames a second: frames after which it still exists
  };
  for (const Case c : {Case{0.f, 0}, Case{0.1f, 4}, Case{3.f, 149}}) {
    SCOPED_TRACE(c.killTime);
    TestWorld tw(1, 50.f);
    Entity& e = tw.world.CreateEntity("Debris");
    Entity& child = tw.world.CreateEntity("Shard", &e);
    e.Add<game::DestroyDelayed>().killTime = c.killTime;
    Ref<Entity> ref(e), childRef(child);
    tw.RunFrames(c.framesAlive);
    EXPECT_TRUE(ref) << "still there after " << c.framesAlive << " frames";
    tw.RunFrames(c.framesAlive == 0 ? 1 : 2);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
  }
}

TEST(DestroyDelayed, KillTimeZeroIsGoneAtTheEndOfItsFirstFrame) {
  TestWorld tw;
  Entity& e = tw.world.CreateEntity("Spark");
  e.Add<game::DestroyDelayed>().killTime = 0.f;
  // Its neighbour watches it during that frame.
  bool seenDuringFrame = false;
  struct Watcher : Component {
    Ref<Entity> target;
    bool* seen = nullptr;
    void OnFrame() override { *seen = *seen || target.get() != nullptr; }
  };
  auto& watch = tw.world.CreateEntity("Watcher").Add<Watcher>();
  watch.target = Ref<Entity>(e);
  watch.seen = &seenDuringFrame;
  Ref<Entity> ref(e);
  tw.RunFrame();
  EXPECT_TRUE(seenDuringFrame);
  EXPECT_FALSE(ref);
}

namespace {

struct Prop {
  SoundSource* source = nullptr;
};

Prop AddProp(World& w, float volume, bool sourceEnabled = true) {
  Entity& e = w.CreateEntity("Prop");
  auto& source = e.Add<SoundSource>();
  source.clip = synth::Tone(300.f, 2.f);
  source.SetVolume(volume);
  source.SetEnabled(sourceEnabled);
  e.Add<game::AudioRandomize>();
  return {&source};
}

}  // namespace

TEST(AudioRandomize, PlaysOnceSoonAfterStartWithDrawnVolumeAndPitch) {
  struct Case {
    float volume;
    bool enabled;
  };
  for (const Case c : {Case{0.5f, true}, Case{1.f, true}, Case{0.05f, true}, Case{0.5f, false}}) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << (c.enabled ? "" : ", source disabled"));
    SfxGuard guard;
    game::Options::SfxOn = true;
    TestWorld tw(kSeed, 100.f);
    Prop p = AddProp(tw.world, c.volume, c.enabled);
    Random replay(kSeed);
    const float delay = replay.Float(0.f, 0.05f);
    const float volumeStep = replay.Float(-0.1f, 0.1f);
    const float pitch = replay.Float(0.85f, 1.1f);
    // Nothing yet before the delay has passed.
    while (tw.world.Now() + tw.frameTime < delay) {
      tw.RunFrame();
      EXPECT_FALSE(p.source->IsPlaying());
      EXPECT_EQ(p.source->pitch, 1.f);
    }
    tw.RunFrames(2);
    EXPECT_EQ(p.source->IsPlaying(), c.enabled);
    EXPECT_FLOAT_EQ(p.source->Volume(), std::clamp(c.volume + volumeStep, 0.f, 1.f));
    EXPECT_EQ(p.source->pitch, pitch);
    // Once: it plays on from the start, it is not restarted.
    tw.RunSeconds(1.0);
    if (c.enabled) {
      EXPECT_GT(p.source->Time(), 0.95);
    }
  }
}

TEST(AudioRandomize, StartedWithEffectsOffItIsMutedAndNeverPlayed) {
  SfxGuard guard;
  game::Options::SfxOn = false;
  TestWorld tw(kSeed);
  Prop p = AddProp(tw.world, 0.8f);
  tw.RunFrames(3);
  EXPECT_EQ(p.source->Volume(), 0.f);
  game::Options::SfxOn = true;
  tw.RunSeconds(2.0);
  EXPECT_FALSE(p.source->IsPlaying());
  EXPECT_EQ(p.source->pitch, 1.f);
  EXPECT_FALSE(p.source->entity().Get<game::AudioRandomize>()->IsInvoking("PlayDelayed"));
}

TEST(AudioRandomize, ObjectSwitchedOffBeforeTheCallIsNotPlayed) {
  SfxGuard guard;
  game::Options::SfxOn = true;
  TestWorld tw(kSeed, 100.f);
  Prop p = AddProp(tw.world, 0.5f);
  tw.RunFrame();  // started; the delayed call is pending
  ASSERT_TRUE(p.source->entity().Get<game::AudioRandomize>()->IsInvoking("PlayDelayed"));
  p.source->entity().SetActive(false);
  tw.RunSeconds(0.1);
  EXPECT_NE(p.source->pitch, 1.f) << "the call came and drew";
  p.source->entity().SetActive(true);
  tw.RunSeconds(0.1);
  EXPECT_FALSE(p.source->IsPlaying());
}

namespace {

// An actor of the level that starts in a later order (as the level manager, the detectors
// and the enemies do) and takes one draw of the world's generator at its start.
class OrderedActor : public Component {
 public:
  static constexpr int kOrder = 100;
  float drawn = -1.f;
  void OnStart() override { drawn = world().Rand().Value(); }
};

}  // namespace

TEST(AmbientProps, StartBeforeTheLevelsOrderedActorsInTheSameFrame) {
  // The torch and the prop have no order of their own: they start before any component of
  // a later order that starts in the same frame, even one made before them, so they take
  // the generator's first draws (three for the torch, the delay for the prop).
  struct Case {
    const char* what;
    bool torch;
    int drawsAtStart;
  };
  for (const Case c : {Case{"torch", true, 3}, Case{"prop", false, 1}}) {
    SCOPED_TRACE(c.what);
    SfxGuard guard;
    game::Options::SfxOn = true;
    TestWorld tw(kSeed);
    auto& actor = tw.world.CreateEntity("Actor").Add<OrderedActor>();
    Light* light = c.torch ? &Torch(tw.world, "Torch") : nullptr;
    if (!c.torch) AddProp(tw.world, 0.5f);
    tw.RunFrame();
    Random replay(kSeed);
    std::vector<float> draws;
    for (int i = 0; i <= c.drawsAtStart; ++i) draws.push_back(replay.Value());
    EXPECT_EQ(actor.drawn, draws.back());
    if (light) {
      Random first(kSeed);
      EXPECT_EQ(light->entity().Get<game::TorchAnimatedLight>()->startingIntensity, first.Float(1.5f, 1.9f));
    }
  }
}
