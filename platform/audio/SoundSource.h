#pragma once
// Plays clips from its entity. Play restarts the main clip; PlayOneShot adds a voice over
// whatever plays. A source that is disabled or whose entity is inactive does not play:
// Play does nothing then, and going inactive stops every voice.
// spatialBlend 0 is heard flat (2-D), 1 positioned at the entity (3-D, mono clips); the
// level falls with distance up to maxDistance and stays there beyond.
#include <memory>

#include "platform/audio/SoundClip.h"
#include "platform/core/Component.h"

namespace platform {

class SoundSource : public Component {
 public:
  std::shared_ptr<const SoundClip> clip;
  float pitch = 1.f;
  bool loop = false;
  bool playOnStart = false;  // also on every later re-enable
  float spatialBlend = 0.f;
  float maxDistance = 500.f;

  float Volume() const { return volume_; }
  void SetVolume(float v);  // kept within 0..1

  void Play();
  void Stop();  // every voice, one-shots too
  void PlayOneShot(std::shared_ptr<const SoundClip> oneShot, float volumeScale = 1.f);
  bool IsPlaying() const;
  // Voices sounding now: the main clip and one-shots.
  int VoiceCount() const;
  // How far into the main clip playback is, seconds; 0 when it does not play.
  double Time() const;

  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float volume_ = 1.f;
};

}  // namespace platform
