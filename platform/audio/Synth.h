#pragma once
// Sounds made from formulas, for content that ships no audio files.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/SoundClip.h"

namespace platform::synth {

inline constexpr int kRate = 44100;

enum class Wave { Sine, Square, Triangle, Saw };

// Attack, decay and release in seconds; sustain is a level 0..1. When the three times do
// not fit in the sound they are scaled down together.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.f;
  float sustain = 1.f;
  float release = 0.02f;
};

// Shapes samples in place.
void ApplyEnvelope(std::vector<float>& samples, int sampleRate, const Envelope& env);

std::shared_ptr<SoundClip> Tone(float hz, float seconds, float amplitude = 0.5f, Wave wave = Wave::Sine,
                                Envelope env = {}, int sampleRate = kRate, std::string name = "tone");
// White noise through a one-pole low-pass: brightness 1 leaves it white, near 0 is a rumble.
std::shared_ptr<SoundClip> NoiseBurst(float seconds, float amplitude = 0.5f, float brightness = 1.f,
                                      Envelope env = {0.001f, 0.f, 1.f, 0.05f}, uint32_t seed = 1,
                                      int sampleRate = kRate, std::string name = "noise");
// Frequency glides exponentially from `fromHz` to `toHz`.
std::shared_ptr<SoundClip> Sweep(float fromHz, float toHz, float seconds, float amplitude = 0.5f,
                                 Wave wave = Wave::Sine, Envelope env = {}, int sampleRate = kRate,
                                 std::string name = "sweep");
// Sums clips (at the first one's rate, resampled by nearest sample), clipped to -1..1.
std::shared_ptr<SoundClip> Mix(const std::vector<std::shared_ptr<const SoundClip>>& parts, std::string name = "mix");

}  // namespace platform::synth
