#pragma once
// OpenAL Soft: either the default output device, or a loopback device that mixes only
// when asked (tests read its samples; it needs no sound card).
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/audio/AudioBackend.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace platform {

class OpenAlAudioBackend : public AudioBackend {
 public:
  // nullptr and a reason in *error when no device opens. The probe writes nothing to
  // stderr: the caller reports the failure.
  static std::unique_ptr<OpenAlAudioBackend> OpenDevice(std::string* error);
  static std::unique_ptr<OpenAlAudioBackend> OpenLoopback(int sampleRate, std::string* error);
  ~OpenAlAudioBackend() override;

  const char* Name() const override { return loopback_ ? "openal-loopback" : "openal"; }
  uint32_t Start(const std::shared_ptr<const SoundClip>& clip, const VoiceParams& p, double offsetSeconds) override;
  void Update(uint32_t voice, const VoiceParams& p) override;
  void Stop(uint32_t voice) override;
  void SetListener(bool present, Vec3 position, Vec3 forward, Vec3 up) override;
  void EndUpdate() override;
  std::vector<float> Render(int frames) override;

 private:
  OpenAlAudioBackend(ALCdevice_struct* device, ALCcontext_struct* context, bool loopback);
  void MakeCurrent() const;
  unsigned BufferFor(const std::shared_ptr<const SoundClip>& clip);
  void Apply(unsigned source, const VoiceParams& p);

  struct Buffer {
    std::weak_ptr<const SoundClip> clip;
    unsigned id;
  };
  ALCdevice_struct* device_;
  ALCcontext_struct* context_;
  bool loopback_;
  std::unordered_map<uint64_t, Buffer> buffers_;  // by clip id
  std::unordered_map<uint32_t, unsigned> sources_;  // voice handle -> AL source
  uint32_t next_ = 0;
};

}  // namespace platform
