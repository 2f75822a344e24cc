#include <cmath>

#include "AudioFixture.h"

using namespace platform;

namespace {

struct Levels {
  float left = 0, right = 0;
  float Both() const { return std::sqrt((left * left + right * right) / 2); }
};

// OpenAL's loopback device mixes only when asked: these tests read the real mix.
struct LoopbackMix : AudioFixture {
  std::shared_ptr<SoundClip> tone = synth::Tone(440.f, 2.f, 0.8f);

  void SetUp() override {
    UseBackend(AudioBackendKind::Loopback);
    ASSERT_EQ(audio->Kind(), AudioBackendKind::Loopback) << tw.lines.size();
  }
  // RMS per channel after letting gain and position changes settle.
  Levels Listen() {
    tw.RunFrame();
    audio->Render(2048);
    const auto mix = audio->Render(4096);
    EXPECT_EQ(mix.size(), 8192u);
    double l = 0, r = 0;
    for (size_t i = 0; i + 1 < mix.size(); i += 2) {
      l += mix[i] * mix[i];
      r += mix[i + 1] * mix[i + 1];
    }
    return {static_cast<float>(std::sqrt(l / 4096)), static_cast<float>(std::sqrt(r / 4096))};
  }
  Listener& Ear(Vec3 at = {}, float yaw = 0.f) {
    auto& e = tw.world.CreateEntity("ear");
    e.SetPose(at, Euler(0.f, yaw, 0.f));
    return e.Add<Listener>();
  }
};

}  // namespace

TEST_F(LoopbackMix, ToneIsHeardWithAListenerAndSilentWithoutOne) {
  auto& s = MakeSource(tone);
  s.Play();
  EXPECT_LT(Listen().Both(), 1e-5f) << "no listener yet";
  auto& ear = Ear();
  EXPECT_GT(Listen().Both(), 0.1f);
  ear.SetEnabled(false);
  EXPECT_LT(Listen().Both(), 1e-5f);
  ear.SetEnabled(true);
  EXPECT_GT(Listen().Both(), 0.1f);
  s.SetVolume(0.f);
  EXPECT_LT(Listen().Both(), 1e-5f);
  s.SetVolume(1.f);
  s.Stop();
  EXPECT_LT(Listen().Both(), 1e-5f);
}

TEST_F(LoopbackMix, PositionedSoundPansWithTheListenersFacing) {
  Ear();
  auto& s = MakeSource(tone, Vec3(3.f, 0.f, 0.f));  // to the right of an ear facing +Z
  s.spatialBlend = 1.f;
  s.Play();
  const Levels facing = Listen();
  EXPECT_GT(facing.right, facing.left * 1.5f);
  tw.world.FindByName("ear")->SetEuler(Vec3(0.f, 180.f, 0.f));  // turned round: now on the left
  const Levels turned = Listen();
  EXPECT_GT(turned.left, turned.right * 1.5f);
  s.spatialBlend = 0.f;  // flat: centred whatever the pose
  const Levels flat = Listen();
  EXPECT_NEAR(flat.left, flat.right, flat.left * 0.05f);
}

TEST_F(LoopbackMix, LevelFallsWithDistanceUntilMaxDistance) {
  auto levelAt = [&](float distance, float maxDistance) {
    auto& s = MakeSource(tone, Vec3(0.f, 0.f, distance));
    s.spatialBlend = 1.f;
    s.maxDistance = maxDistance;
    s.Play();
    const float level = Listen().Both();
    tw.world.Destroy(s.entity());
    tw.RunFrame();
    return level;
  };
  Ear();
  const float near = levelAt(2.f, 500.f), far = levelAt(20.f, 500.f);
  EXPECT_NEAR(far / near, 0.1f, 0.02f);  // level goes as 1 / distance
  const float atFour = levelAt(4.f, 500.f), beyond = levelAt(40.f, 4.f);
  EXPECT_NEAR(beyond / atFour, 1.f, 0.05f) << "no further fall past max distance";
  // A flat sound ignores distance.
  auto& flat = MakeSource(tone, Vec3(0.f, 0.f, 40.f));
  flat.Play();
  EXPECT_NEAR(Listen().Both() / near, 2.f, 0.2f);
}

TEST_F(LoopbackMix, OneShotsAddUp) {
  Ear();
  auto& s = MakeSource(synth::Tone(440.f, 2.f, 0.3f));
  s.Play();
  const float one = Listen().Both();
  s.PlayOneShot(s.clip);  // same tone in phase on the next mix: twice the level
  s.PlayOneShot(s.clip);
  tw.RunFrame();
  const float three = Listen().Both();
  EXPECT_GT(three, one * 1.8f);
}
