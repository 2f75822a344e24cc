#pragma once
// What plays the voices the AudioSystem keeps. The system tracks playback itself (which
// voice plays, how far in), so a backend only mirrors it: the null backend not at all.
// Positions are in world coordinates (+Z forward, left-handed).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/SoundClip.h"
#include "platform/math/MathUtil.h"

namespace platform {

class AudioBackend {
 public:
  struct VoiceParams {
    Vec3 position{0.f};
    float gain = 1.f;
    float pitch = 1.f;
    bool loop = false;
    float maxDistance = 500.f;
  };
  virtual ~AudioBackend() = default;
  virtual const char* Name() const = 0;
  // A handle for Update and Stop; 0 when the voice cannot sound (out of voices): it is
  // still tracked.
  virtual uint32_t Start(const std::shared_ptr<const SoundClip>& clip, const VoiceParams& p, double offsetSeconds) = 0;
  virtual void Update(uint32_t voice, const VoiceParams& p) = 0;
  virtual void Stop(uint32_t voice) = 0;
  // Without a listener nothing is heard.
  virtual void SetListener(bool present, Vec3 position, Vec3 forward, Vec3 up) = 0;
  // Once per frame after the updates.
  virtual void EndUpdate() {}
  // Loopback only: mixes `frames` stereo frames, interleaved left/right.
  virtual std::vector<float> Render(int /*frames*/) { return {}; }
};

}  // namespace platform
