#pragma once
// The options panel and the four stored settings: look sensitivities for mouse and stick,
// the music switch and the sound-effect switch. The start step reads the store and
// applies it (the player, the sliders, the switches, the level's music, every audio
// source's volume); each control change is applied and stored at once. The two
// process-wide switches live here; sound-making components of other folders read them.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"

namespace platform {
class SoundClip;
class SoundSource;
class UiSlider;
}  // namespace platform

namespace game {

class FPS_Player_Controller;

class Options : public platform::Component {
 public:
  // On for the whole process until a stored setting or a switch says otherwise.
  static inline bool MusicOn = true;
  static inline bool SfxOn = true;
  static constexpr float kMusicVolume = 0.35f;
  // The track draws have a generator of their own, so that a seeded level plays out the
  // same whether its music is on (a draw) or off (none).
  static inline platform::Random MusicRandom{0};

  platform::Ref<FPS_Player_Controller> player;
  platform::Ref<platform::SoundSource> playerAudioSource;
  platform::Ref<platform::SoundSource> MusicSource;
  platform::Ref<platform::SoundSource> Messenger;
  // UI Elements (editor).
  platform::Ref<platform::UiSlider> Mouse;
  platform::Ref<platform::UiSlider> Controller;
  // Music Stuff (editor).
  std::vector<std::shared_ptr<const platform::SoundClip>> VillageMusic;
  std::vector<std::shared_ptr<const platform::SoundClip>> DungeonMusic;

  // The stored settings' keys.
  const std::string MouseSensitivity = "MouseSensitivity";
  const std::string ControllerSensitivity = "ControllerSensitivity";
  const std::string MusicState = "MusicState";
  const std::string SfxState = "SfxState";

  void OnStart() override;

  // Bound to the panel's controls.
  void SfxStateSwitch();
  void MusicStateSwitch();
  void MouseSensitivityChange();
  void ControllerSensitivityChange();

  void SetExistingAudioSourcesVolume(float incVolume);

 private:
  float LoadFloatValue(const std::string& valueName, float fallback);
  bool LoadBoolValue(const std::string& valueName, bool fallback);
  void SaveFloatValue(const std::string& valueName, float value);
  void SaveBoolValue(const std::string& valueName, bool value);
  // Draws a track from the level's list and plays it; nothing without a level manager.
  void PlayLevelTrack();
  void ApplyMusicVolume();
  void LogApplied();
};

}  // namespace game
