#pragma once
// Silence: for machines without a sound device and for tests. Playback is still tracked
// by the AudioSystem, so playing tests and clip time behave as with a device.
#include "platform/audio/AudioBackend.h"

namespace platform {

class NullAudioBackend : public AudioBackend {
 public:
  const char* Name() const override { return "null"; }
  uint32_t Start(const std::shared_ptr<const SoundClip>&, const VoiceParams&, double) override { return ++next_; }
  void Update(uint32_t, const VoiceParams&) override {}
  void Stop(uint32_t) override {}
  void SetListener(bool, Vec3, Vec3, Vec3) override {}

 private:
  uint32_t next_ = 0;
};

}  // namespace platform
