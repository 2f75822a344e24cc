/*
 * Checks clips and synthesized sounds by measuring their samples, with no world or sound device.
 * Pitch is read from counted zero crossings, loudness from the peak or the root mean square, and
 * an envelope's shape from single samples at chosen times. Low sample rates in some tests keep the
 * step from index to time easy to follow.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/Synth.h"

using namespace platform;

namespace {

// Counts sign changes between neighbours in [from, to). Zero counts as positive, so a wave rising
// through an exact 0 is counted once, not twice. `to` must not exceed the size.
int ZeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0.f) != (s[i] < 0.f);
  return n;
}

float Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += v * v;
  return s.empty() ? 0.f : static_cast<float>(std::sqrt(sum / s.size()));
}

float Peak(const std::vector<float>& s, size_t from, size_t to) {
  float p = 0;
  for (size_t i = from; i < to; ++i) p = std::max(p, std::abs(s[i]));
  return p;
}

}  // namespace

TEST(SoundClip, KeepsSamplesInRangeAndReportsLength) {
  // Values beyond 1 or -1 are clamped, while NaN and infinity become 0. Five samples at 10 a
  // second last 0.5 s.
  auto c = SoundClip::FromSamples({0.5f, 2.f, -3.f, NAN, INFINITY}, 10, "odd");
  EXPECT_EQ(c->Samples(), (std::vector<float>{0.5f, 1.f, -1.f, 0.f, 0.f}));
  EXPECT_FLOAT_EQ(c->Length(), 0.5f);
  EXPECT_EQ(c->Name(), "odd");
  EXPECT_EQ(SoundClip::FromSamples({0.f}, 0)->SampleRate(), 1);
  EXPECT_NE(c->Id(), SoundClip::FromSamples({}, 10)->Id());
}

TEST(Synth, ToneHasItsPitchLengthAndLevel) {
  for (auto wave : {synth::Wave::Sine, synth::Wave::Square, synth::Wave::Triangle, synth::Wave::Saw}) {
    auto t = synth::Tone(440.f, 0.5f, 0.4f, wave, {0.01f, 0.f, 1.f, 0.01f}, 44100);
    SCOPED_TRACE(static_cast<int>(wave));
    EXPECT_EQ(t->Samples().size(), 22050u);
    EXPECT_FLOAT_EQ(t->Length(), 0.5f);
    // 440 cycles a second cross zero twice a cycle.
    EXPECT_NEAR(ZeroCrossings(t->Samples(), 0, t->Samples().size()), 440, 4);
    EXPECT_LE(Peak(t->Samples(), 0, t->Samples().size()), 0.4f + 1e-6f);
    // This stretch lies near the middle, clear of both 0.01 s ramps, and spans about ten cycles,
    // so each wave shape gets close to its full level.
    EXPECT_GT(Peak(t->Samples(), 11000, 12000), 0.35f);
  }
}

TEST(Synth, EnvelopeRampsInAndOutAndFitsShortSounds) {
  // The braces hold attack, decay, sustain level and release. At 1000 samples a second an index is
  // a time in milliseconds, and a square wave has constant size, so the absolute value of a sample
  // is the envelope itself.
  auto t = synth::Tone(1000.f, 1.f, 1.f, synth::Wave::Square, {0.1f, 0.1f, 0.5f, 0.2f}, 1000);
  const auto& s = t->Samples();
  EXPECT_NEAR(std::abs(s[0]), 0.f, 1e-6f);
  EXPECT_NEAR(std::abs(s[50]), 0.5f, 0.02f);    // half way up the attack
  EXPECT_NEAR(std::abs(s[150]), 0.75f, 0.02f);  // half way down the decay
  EXPECT_NEAR(std::abs(s[500]), 0.5f, 1e-5f);   // sustain
  EXPECT_NEAR(std::abs(s[900]), 0.25f, 0.02f);  // half way through the release
  EXPECT_LT(std::abs(s.back()), 0.01f);
  // 0.4 s of envelope in a 0.1 s sound: all three shrink together, nothing overflows.
  std::vector<float> shortOne(100, 1.f);
  synth::ApplyEnvelope(shortOne, 1000, {0.1f, 0.1f, 1.f, 0.2f});
  EXPECT_LT(shortOne.front(), 0.05f);
  EXPECT_LT(shortOne.back(), 0.05f);
  for (float v : shortOne) EXPECT_LE(v, 1.f);
}

TEST(Synth, NoiseIsRepeatableAndBrightnessDarkensIt) {
  auto a = synth::NoiseBurst(0.2f, 0.5f, 1.f, {0, 0, 1, 0}, 7);
  auto b = synth::NoiseBurst(0.2f, 0.5f, 1.f, {0, 0, 1, 0}, 7);
  auto c = synth::NoiseBurst(0.2f, 0.5f, 1.f, {0, 0, 1, 0}, 8);
  EXPECT_EQ(a->Samples(), b->Samples());
  EXPECT_NE(a->Samples(), c->Samples());
  EXPECT_GT(Rms(a->Samples()), 0.2f);  // uniform noise at 0.5: about 0.29
  // Seed and length match those of `a`, so only brightness differs and the crossing counts compare
  // directly.
  auto dark = synth::NoiseBurst(0.2f, 0.5f, 0.05f, {0, 0, 1, 0}, 7);
  const size_t n = a->Samples().size();
  EXPECT_LT(ZeroCrossings(dark->Samples(), 0, n) * 4, ZeroCrossings(a->Samples(), 0, n));
}

TEST(Synth, SweepGlidesBetweenItsEnds) {
  auto s = synth::Sweep(200.f, 2000.f, 1.f, 0.5f, synth::Wave::Sine, {0, 0, 1, 0}, 44100);
  const auto& v = s->Samples();
  const size_t tenth = v.size() / 10;
  // Exponential: about 200 * 1.12 Hz over the first tenth, 2000 / 1.12 over the last.
  const int first = ZeroCrossings(v, 0, tenth), last = ZeroCrossings(v, v.size() - tenth, v.size());
  // Crossings / 2 / 0.1 s gives Hz. The sweep rises tenfold in all, so halfway through a tenth it
  // has risen by 10^0.05, about 1.12.
  EXPECT_NEAR(first / 2.0 / 0.1, 200 * 1.12, 20);
  EXPECT_NEAR(last / 2.0 / 0.1, 2000 / 1.12, 100);
}

TEST(Synth, MixSumsToTheLongestAndClips) {
  auto a = SoundClip::FromSamples({0.5f, 0.5f, 0.5f}, 10);
  auto b = SoundClip::FromSamples({0.75f, -0.25f}, 10);
  // By index: 0.5 + 0.75 = 1.25 is clipped to 1, 0.5 - 0.25 = 0.25, and past the end of b only a's
  // 0.5 remains. The null clip adds nothing.
  auto m = synth::Mix({a, b, nullptr});
  EXPECT_EQ(m->Samples(), (std::vector<float>{1.f, 0.25f, 0.5f}));
}
