#pragma once
// The actions behind the buttons of the panels a player sees during a level: back to the
// main menu, restart the level, quit, and an interstitial advert. Scene changes and the
// quit happen behind the fade overlay, 1.5 s of game time after the press (the player's
// pause does not stop that clock). Each press runs a routine of its own.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
class SoundClip;
class SoundSource;
}  // namespace platform

namespace game {

class InGameMenu : public platform::Component {
 public:
  // Editor values.
  std::shared_ptr<const platform::SoundClip> MenuClickEffect;
  platform::Ref<platform::Animator> FadeAnimation;

  // The level that Restart loads: the level manager's build index, or 0 without one.
  int currentSceneID = 0;

  void OnCreate() override;

  void GoToMainMenu();
  void Restart();
  void QuitGame();
  void ShowInterstitial();

  // Plays the click; looked up anew each time.
  platform::SoundSource* thisAudioSource() const;

 private:
  platform::Routine StartWithDelay(int sceneID);
  platform::Routine QuitWithDelay();
  void FadeAndClick();
};

}  // namespace game
