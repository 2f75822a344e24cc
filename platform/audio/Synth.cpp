/*
 * Generates mono samples in a vector, shapes them with ApplyEnvelope and wraps them in a
 * SoundClip, whose constructor does the final clipping. Tone and Sweep share Oscillate and differ
 * only in the frequency function they give it; NoiseBurst has its own generator, and Mix adds up
 * finished clips. A sample rate below 1 counts as 1 at each stage, so sample count, envelope and
 * clip agree on the length.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::synth {
namespace {

size_t SampleCount(float seconds, int rate) {
  // Written as a negated comparison so that NaN also gives 0 samples.
  if (!(seconds > 0.f)) return 0;
  return static_cast<size_t>(std::lround(static_cast<double>(seconds) * rate));
}

// One cycle's shape at phase 0..1.
float Shape(Wave w, double phase) {
  switch (w) {
    case Wave::Sine: return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
    case Wave::Square: return phase < 0.5 ? 1.f : -1.f;
    // Rises from -1 at phase 0 to 1 at 0.5, then falls back; both halves give 1 at 0.5, so there
    // is no jump.
    case Wave::Triangle: return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
    case Wave::Saw: return static_cast<float>(2.0 * phase - 1.0);
  }
  return 0.f;
}

// Phase accumulates per sample so a changing frequency stays continuous.
template <class Hz>
std::vector<float> Oscillate(Hz hzAt, float seconds, float amplitude, Wave wave, int rate) {
  rate = std::max(rate, 1);
  const size_t n = SampleCount(seconds, rate);
  std::vector<float> out(n);
  double phase = 0.0;
  for (size_t i = 0; i < n; ++i) {
    out[i] = amplitude * Shape(wave, phase);
    // hzAt gets the progress through the sound, from 0 up to but not including 1. At a steady 441
    // Hz and rate 44100 the phase grows by 0.01, so a cycle takes 100 samples.
    phase += hzAt(static_cast<double>(i) / static_cast<double>(n)) / rate;
    // floor keeps the phase in Shape's 0..1 range even when a step spans several cycles or the
    // frequency is negative.
    phase -= std::floor(phase);
  }
  return out;
}

}  // namespace

void ApplyEnvelope(std::vector<float>& samples, int sampleRate, const Envelope& env) {
  if (samples.empty()) return;
  const double rate = std::max(sampleRate, 1);
  const double total = samples.size() / rate;
  double a = std::max(0.f, env.attack), d = std::max(0.f, env.decay), r = std::max(0.f, env.release);
  // Attack 0.005 and release 0.02 in a sound of 0.0125 s give k = 0.5, so they become 0.0025 and
  // 0.01 and just fit.
  if (a + d + r > total) {
    const double k = total / (a + d + r);
    a *= k, d *= k, r *= k;
  }
  const double sustain = std::clamp(env.sustain, 0.f, 1.f);
  for (size_t i = 0; i < samples.size(); ++i) {
    const double t = i / rate;
    double g = sustain;
    // A stage of zero length never passes its test, so neither t / a nor the division by d can
    // divide by zero.
    if (t < a) g = t / a;
    else if (t < a + d) g = 1.0 - (1.0 - sustain) * (t - a) / d;
    const double left = total - t;
    if (left < r) g *= left / r;
    samples[i] = static_cast<float>(samples[i] * g);
  }
}

std::shared_ptr<SoundClip> Tone(float hz, float seconds, float amplitude, Wave wave, Envelope env, int sampleRate,
                                std::string name) {
  auto s = Oscillate([hz](double) { return static_cast<double>(hz); }, seconds, amplitude, wave, sampleRate);
  ApplyEnvelope(s, sampleRate, env);
  return SoundClip::FromSamples(std::move(s), sampleRate, std::move(name));
}

std::shared_ptr<SoundClip> Sweep(float fromHz, float toHz, float seconds, float amplitude, Wave wave, Envelope env,
                                 int sampleRate, std::string name) {
  // The floor of 1 Hz keeps the ratio f1 / f0 finite and positive for pow. From 200 to 800 Hz, the
  // halfway point is 400 Hz.
  const double f0 = std::max(fromHz, 1.f), f1 = std::max(toHz, 1.f);
  auto s = Oscillate([=](double u) { return f0 * std::pow(f1 / f0, u); }, seconds, amplitude, wave, sampleRate);
  ApplyEnvelope(s, sampleRate, env);
  return SoundClip::FromSamples(std::move(s), sampleRate, std::move(name));
}

std::shared_ptr<SoundClip> NoiseBurst(float seconds, float amplitude, float brightness, Envelope env, uint32_t seed,
                                      int sampleRate, std::string name) {
  const size_t n = SampleCount(seconds, std::max(sampleRate, 1));
  std::vector<float> s(n);
  // A zero state would stay zero through the shifts and yield a constant -1 instead of noise,
  // hence the replacement by 1.
  uint32_t x = seed ? seed : 1u;  // xorshift: the same burst every run
  const float k = std::clamp(brightness, 0.001f, 1.f);
  float y = 0.f;
  for (size_t i = 0; i < n; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    const float white = static_cast<float>(x) / 2147483648.f - 1.f;
    // y moves the fraction k of the way to each new value. k has a lower bound because at 0 y
    // would never leave 0.
    y += k * (white - y);
    s[i] = amplitude * y;
  }
  ApplyEnvelope(s, sampleRate, env);
  return SoundClip::FromSamples(std::move(s), sampleRate, std::move(name));
}

std::shared_ptr<SoundClip> Mix(const std::vector<std::shared_ptr<const SoundClip>>& parts, std::string name) {
  int rate = kRate;
  for (const auto& p : parts)
    if (p) {
      rate = p->SampleRate();
      break;
    }
  size_t n = 0;
  // Lengths are compared in samples at the output rate, since parts may have different rates.
  for (const auto& p : parts)
    if (p) n = std::max(n, SampleCount(p->Length(), rate));
  std::vector<float> out(n, 0.f);
  for (const auto& p : parts) {
    if (!p || p->Samples().empty()) continue;
    // A part at 22050 mixed at 44100 has step 0.5: outputs 0 and 1 read its sample 0, outputs 2
    // and 3 its sample 1.
    const double step = static_cast<double>(p->SampleRate()) / rate;
    for (size_t i = 0; i < n; ++i) {
      const auto j = static_cast<size_t>(i * step);
      if (j >= p->Samples().size()) break;
      out[i] += p->Samples()[j];
    }
  }
  return SoundClip::FromSamples(std::move(out), rate, std::move(name));
}

}  // namespace platform::synth
