#pragma once
// A mono PCM sound in memory: float samples in -1..1 at a sample rate.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class SoundClip {
 public:
  // Samples outside -1..1 are clipped and non-finite ones silenced; a sample rate below 1
  // is taken as 1.
  static std::shared_ptr<SoundClip> FromSamples(std::vector<float> mono, int sampleRate, std::string name = {});

  float Length() const { return static_cast<float>(samples_.size()) / static_cast<float>(rate_); }
  int SampleRate() const { return rate_; }
  const std::vector<float>& Samples() const { return samples_; }
  const std::string& Name() const { return name_; }
  // Unique for the life of the process (a cache key that is never reused).
  uint64_t Id() const { return id_; }

 private:
  SoundClip(std::vector<float> samples, int rate, std::string name);
  std::vector<float> samples_;
  int rate_;
  std::string name_;
  uint64_t id_;
};

}  // namespace platform
