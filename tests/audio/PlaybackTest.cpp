/*
 * Plays sources on the null backend, which makes no sound but still counts voices and moves them
 * on with the world's frames. Most tests start a clip, step the world in frames of 0.02 s and read
 * whether, how far and with how many voices it plays. The last two tests make their own world
 * without the fixture, to see which backend is picked.
 */
#include <cmath>

#include "AudioFixture.h"

using namespace platform;

namespace {

struct NullAudio : AudioFixture {
  void SetUp() override { UseBackend(AudioBackendKind::Null); }
  std::shared_ptr<SoundClip> half = synth::Tone(300.f, 0.5f);
};

}  // namespace

TEST_F(NullAudio, PlaysForTheClipsLengthThenStops) {
  EXPECT_STREQ(audio->BackendName(), "null");
  auto& s = MakeSource(half);
  EXPECT_FALSE(s.IsPlaying());
  s.Play();
  EXPECT_TRUE(s.IsPlaying());
  tw.RunSeconds(0.48);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_NEAR(s.Time(), 0.46, 1e-4);  // the frame it started in does not count
  // Two more frames make 25 counted ones, 25 * 0.02 = 0.5 s, which is the whole clip.
  tw.RunSeconds(0.04);
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_EQ(audio->VoiceCount(), 0);
}

TEST_F(NullAudio, PitchScalesPlayingTimeAndLoopWrapsAround) {
  auto& fast = MakeSource(half);
  fast.pitch = 2.f;
  auto& looping = MakeSource(half);
  looping.loop = true;
  fast.Play();
  looping.Play();
  // At pitch 2 the 0.5 s clip lasts 0.25 s. Nine counted frames reach 0.36 s into it; five more
  // reach 0.56 s, past its end.
  tw.RunSeconds(0.2);
  EXPECT_TRUE(fast.IsPlaying());
  tw.RunSeconds(0.1);
  EXPECT_FALSE(fast.IsPlaying());
  tw.RunSeconds(0.5);
  EXPECT_TRUE(looping.IsPlaying());
  EXPECT_NEAR(looping.Time(), 0.28, 1e-3);  // 0.78 s into a 0.5 s clip
  looping.loop = false;  // read every frame: it ends at the end of this pass
  // From 0.28 s, ten frames reach 0.48 s, just short of the end; one more reaches 0.5 s and, with
  // looping off, stops it.
  tw.RunSeconds(0.2);
  EXPECT_TRUE(looping.IsPlaying());
  tw.RunSeconds(0.02);
  EXPECT_FALSE(looping.IsPlaying());
}

TEST_F(NullAudio, OneShotsOverlapWhilePlayRestarts) {
  auto& s = MakeSource(half);
  auto shot = synth::NoiseBurst(0.3f);
  s.PlayOneShot(shot);
  tw.RunSeconds(0.1);
  s.PlayOneShot(shot, 0.5f);
  EXPECT_EQ(s.VoiceCount(), 2);  // the second does not cut the first
  s.Play();
  EXPECT_EQ(s.VoiceCount(), 3);  // the main clip plays over them too
  // The first shot now has 4 + 11 = 15 counted frames, its full 0.3 s; the second shot and the
  // main clip have 10 each.
  tw.RunSeconds(0.22);
  EXPECT_EQ(s.VoiceCount(), 2) << "the first shot has ended";
  EXPECT_NEAR(s.Time(), 0.2, 1e-4);
  s.Play();  // restarts the main clip; still one main voice
  EXPECT_EQ(s.VoiceCount(), 2);
  EXPECT_EQ(s.Time(), 0.0);
  tw.RunSeconds(0.1);
  EXPECT_EQ(s.VoiceCount(), 1);
  // The main clip is 22 counted frames, 0.44 s, past its restart. Without the restart it would
  // have ended by now.
  tw.RunSeconds(0.36);
  EXPECT_TRUE(s.IsPlaying()) << "a restart plays the whole clip again";
  s.Stop();
  EXPECT_FALSE(s.IsPlaying());
}

TEST_F(NullAudio, VolumeIsKeptWithinZeroAndOne) {
  auto& s = MakeSource(half);
  // Finite values are clamped, but infinity gives 0, not the upper limit that 3 gets.
  const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {-0.5f, 0.f}, {3.f, 1.f}, {1.f, 1.f}, {NAN, 0.f},
                                           {INFINITY, 0.f}};
  for (auto [in, want] : cases) {
    s.SetVolume(in);
    EXPECT_EQ(s.Volume(), want) << in;
  }
}

TEST_F(NullAudio, InactiveOrDisabledSourcesDoNotPlay) {
  auto& s = MakeSource(half);
  s.entity().SetActive(false);
  s.Play();
  s.PlayOneShot(half);
  EXPECT_FALSE(s.IsPlaying());
  s.entity().SetActive(true);
  s.SetEnabled(false);
  s.Play();
  EXPECT_FALSE(s.IsPlaying());
  s.SetEnabled(true);
  // Going inactive, through a parent too, stops what plays.
  auto& parent = tw.world.CreateEntity("parent");
  s.entity().SetParent(&parent);
  s.Play();
  s.PlayOneShot(half);
  tw.RunFrame();
  EXPECT_TRUE(s.IsPlaying());
  // No frame runs before the check: deactivation has to stop the sound at once.
  parent.SetActive(false);
  EXPECT_FALSE(s.IsPlaying());
  parent.SetActive(true);
  tw.RunFrame();
  EXPECT_FALSE(s.IsPlaying()) << "coming back does not resume";
  s.Play();
  s.SetEnabled(false);
  EXPECT_FALSE(s.IsPlaying());
  s.SetEnabled(true);
  s.clip = nullptr;
  s.Play();
  EXPECT_FALSE(s.IsPlaying());
  s.PlayOneShot(SoundClip::FromSamples({}, 44100));
  EXPECT_FALSE(s.IsPlaying()) << "an empty clip never plays";
}

TEST_F(NullAudio, PlayOnStartAndOnEveryReEnable) {
  auto& s = MakeSource(half);
  s.playOnStart = true;
  // The flag acts when the component starts, which happens in the first frame, so nothing plays
  // yet.
  EXPECT_FALSE(s.IsPlaying());
  tw.RunFrame();
  EXPECT_TRUE(s.IsPlaying());
  tw.RunSeconds(0.6);
  EXPECT_FALSE(s.IsPlaying());
  s.entity().SetActive(false);
  s.entity().SetActive(true);
  EXPECT_TRUE(s.IsPlaying());
}

TEST_F(NullAudio, DestroyedSourceLeavesNoVoice) {
  auto& s = MakeSource(half);
  // A looping voice does not end by itself, and two frames are too few for the one-shot to finish,
  // so a count of zero must come from the destruction.
  s.loop = true;
  s.Play();
  s.PlayOneShot(half);
  tw.world.Destroy(s.entity());
  tw.RunFrames(2);
  EXPECT_EQ(audio->VoiceCount(), 0);
}

TEST(AudioSystemChoice, EnvironmentPicksTheBackendAndSourcesMakeTheService) {
  // Set before the source is added, as that creates the service. The variable belongs to the whole
  // process, hence the unset at the end.
  setenv("DS_AUDIO", "null", 1);
  TestWorld tw;
  auto& e = tw.world.CreateEntity();
  e.Add<SoundSource>();
  auto* sys = tw.world.FindService<AudioSystem>();
  ASSERT_NE(sys, nullptr);
  EXPECT_EQ(sys->Kind(), AudioBackendKind::Null);
  unsetenv("DS_AUDIO");
}

TEST(AudioSystemChoice, TestsRunSilentByDefault) {
  TestWorld tw;
  EXPECT_EQ(tw.world.Service<AudioSystem>().Kind(), AudioBackendKind::Null);
}
