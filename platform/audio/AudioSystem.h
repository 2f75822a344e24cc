#pragma once
// Keeps every voice that plays and advances it with game time in LateFrame, mirroring
// it to a backend: the sound device, OpenAL's loopback device (tests read the mix) or
// silence. World::Service<AudioSystem>() opens the device and falls back to silence when
// none opens; the environment variable DS_AUDIO=null|device|loopback overrides that.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldService.h"

namespace platform {

class World;
class SoundSource;
class Listener;

enum class AudioBackendKind { Null, Device, Loopback };

class AudioSystem : public WorldService {
 public:
  static constexpr int kLoopbackRate = 44100;

  explicit AudioSystem(World& world);
  // Loopback or device falling back to null (with a log line) when it does not open.
  AudioSystem(World& world, AudioBackendKind kind);
  ~AudioSystem() override;
  int ServiceOrder() const override { return 300; }
  void LateFrame(float dt) override;

  AudioBackendKind Kind() const { return kind_; }
  const char* BackendName() const { return backend_->Name(); }
  // The ear this frame, or null.
  Listener* Ear() const;
  int VoiceCount() const { return static_cast<int>(voices_.size()); }
  // Loopback only: the next `frames` stereo frames of the mix, interleaved; empty on the
  // other backends.
  std::vector<float> Render(int frames) { return backend_->Render(frames); }

  // For SoundSource.
  void Start(SoundSource& owner, std::shared_ptr<const SoundClip> clip, float volumeScale, bool oneShot);
  void StopAll(const SoundSource& owner);
  int VoiceCount(const SoundSource& owner) const;
  double MainTime(const SoundSource& owner) const;

 private:
  struct Voice {
    Ref<SoundSource> owner;
    const SoundSource* ownerKey;  // for lookups once the owner is gone
    std::shared_ptr<const SoundClip> clip;
    float scale;
    bool oneShot;
    double time = 0.0;
    bool fresh = true;  // started this frame: it begins to advance next frame
    uint32_t handle = 0;
  };
  AudioBackend::VoiceParams ParamsFor(const Voice& v) const;
  void UpdateListener();

  World& world_;
  AudioBackendKind kind_ = AudioBackendKind::Null;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;
  Vec3 earPosition_{0.f};
};

}  // namespace platform
