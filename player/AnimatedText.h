#pragma once
// The message line: types a message out one character at a time with a click for each,
// holds the whole text as long as it took to type, then clears it.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class SoundClip;
class SoundSource;
class UiText;
}  // namespace platform

namespace game {
using platform::Component, platform::Ref, platform::SoundClip, platform::SoundSource, platform::UiText;

class AnimatedText : public Component {
 public:
  // The set-up must come before any other component of the scene gives the line a text.
  static constexpr int kOrder = -1000;

  // Editor values.
  std::shared_ptr<const SoundClip> narration;
  float audioDuration = 3.f;
  bool autoPlay = true;
  std::shared_ptr<const SoundClip> typeSoundEffect;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  void PlayAnimatedText();
  void PlayAnimatedText(const std::string& incText);
  void PlayAnimatedText(std::shared_ptr<const SoundClip> incNarration);
  void PlayAnimatedText(const std::string& incText, float duration);
  void PlayAnimatedText(const std::string& incText, std::shared_ptr<const SoundClip> incNarration, float duration);

  bool IsTyping() const { return isPlaying; }
  bool FinishedPlaying() const { return finishedPlaying; }
  float Delay() const { return delay; }
  SoundSource* AudioSource() const { return thisAudioSource.get(); }
  SoundSource* TypeAudioSource() const { return typeSoundEffectAudioSource.get(); }

 private:
  UiText* thisText() const;
  void Init();
  void AnimateTextUpdate();

  Ref<SoundSource> thisAudioSource;
  Ref<SoundSource> typeSoundEffectAudioSource;
  float delay = 0.f;
  std::u16string storeFullText;
  std::u16string tempText;
  std::u16string tempChars;
  size_t counter = 0;
  float timer = 0.f;
  float totalTime = 0.f;
  bool isPlaying = false;
  bool finishedPlaying = false;
};

}  // namespace game
