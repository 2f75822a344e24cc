#pragma once
// The main menu (build index 0): shows the version line on the message line, starts the
// advertising service and asks for a banner at the top, starts the game or quits behind
// the fade overlay, opens link URLs, and selects again, when the application regains
// focus, the control that was selected when it lost focus.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
class EventSystem;
class SoundClip;
class SoundSource;
}  // namespace platform

namespace game {

class AnimatedText;

class MainMenu : public platform::Component {
 public:
  platform::Ref<platform::EventSystem> thisES;
  platform::Ref<platform::Entity> FirstButton;
  platform::Ref<platform::Entity> LastSelectedButton;
  // Editor values.
  std::shared_ptr<const platform::SoundClip> MenuClickEffect;
  platform::Ref<platform::Animator> FadeAnimation;
  platform::Ref<AnimatedText> animatedText;

  void OnStart() override;
  void OnFocusChanged(bool focus) override;

  // Bound to the menu's buttons.
  void StartGame();
  void Quit();
  void Social(const std::string& url);
  void SelecteFirst();

  // Plays the click; looked up anew each time.
  platform::SoundSource* thisAudioSource() const;

 private:
  platform::Routine StartWithDelay();
  platform::Routine QuitWithDelay();
  void FadeAndClick();
  void OnInitialized() {}
};

}  // namespace game
