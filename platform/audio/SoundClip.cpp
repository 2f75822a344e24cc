/*
 * Builds clips whose samples are finite and within -1..1, each stamped with an id from one atomic
 * counter.
 */
#include "platform/audio/SoundClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace platform {
namespace {
std::atomic<uint64_t> nextClipId{1};
}

SoundClip::SoundClip(std::vector<float> samples, int rate, std::string name)
    : samples_(std::move(samples)), rate_(std::max(rate, 1)), name_(std::move(name)), id_(nextClipId++) {
  // clamp hands NaN back unchanged and would turn infinity into full scale, so the finite test
  // comes first.
  for (float& s : samples_) s = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
}

std::shared_ptr<SoundClip> SoundClip::FromSamples(std::vector<float> mono, int sampleRate, std::string name) {
  return std::shared_ptr<SoundClip>(new SoundClip(std::move(mono), sampleRate, std::move(name)));
}

}  // namespace platform
