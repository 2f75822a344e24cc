#include "AudioFixture.h"

using namespace platform;

// Run with no usable output driver: what a machine without a sound card sees.
TEST(AudioFallback, NoDeviceMeansSilenceThatStillKeepsTime) {
  TestWorld tw(1, 50.f);
  auto& audio = tw.world.InstallService(std::make_unique<AudioSystem>(tw.world, AudioBackendKind::Device));
  EXPECT_EQ(audio.Kind(), AudioBackendKind::Null);
  EXPECT_EQ(tw.CountLines("Audio: no sound device opens; sound is silent"), 1);
  auto& s = tw.world.CreateEntity().Add<SoundSource>();
  s.clip = synth::Tone(200.f, 0.2f);
  s.Play();
  tw.RunSeconds(0.18);
  EXPECT_TRUE(s.IsPlaying());
  tw.RunSeconds(0.04);
  EXPECT_FALSE(s.IsPlaying());
}
