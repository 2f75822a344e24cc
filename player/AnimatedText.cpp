/*
 * Types a label's text one UTF-16 unit at a time. Init takes the text out of the label and spreads
 * its units over audioDuration, OnFrame counts time and adds a unit when the delay has passed, and
 * after the last unit the full text stays for audioDuration and is then cleared. Starting a new
 * message resets this cycle at once; Init must run after the label text and the duration are set,
 * as it reads both.
 */
#include "player/AnimatedText.h"

#include <limits>

#include "menus/Options.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/World.h"
#include "platform/ui/UiText.h"
#include "player/TextUnits.h"

using namespace platform;

namespace game {

namespace {
constexpr float kDefaultTypingTime = 3.f;  // seconds, when the caller gives none
constexpr float kClickPitchMin = 0.9f, kClickPitchMax = 1.1f;
}  // namespace

UiText* AnimatedText::thisText() const { return entity().Get<UiText>(); }

void AnimatedText::OnCreate() {
  if (!entity().Get<UiText>()) entity().Add<UiText>();
  if (!entity().Get<SoundSource>()) entity().Add<SoundSource>();
}

void AnimatedText::OnStart() {
  SoundSource* own = entity().Get<SoundSource>();
  thisAudioSource = own ? Ref<SoundSource>(own) : Ref<SoundSource>(entity().Add<SoundSource>());
  // The clicks get a source on a child entity, so their random pitch does not change the label's
  // own source.
  Entity& clicks = world().CreateEntity("Type Sound", &entity());
  typeSoundEffectAudioSource = Ref<SoundSource>(clicks.Add<SoundSource>());
  Init();
  // Init has emptied the label by now, so the stored copy tells whether there was text.
  if (!storeFullText.empty() && autoPlay) isPlaying = true;
}

void AnimatedText::Init() {
  if (narration) audioDuration = narration->Length();
  counter = 0;
  timer = 0.f;
  UiText* label = thisText();
  storeFullText = label ? ToUtf16(label->text) : std::u16string();
  if (label) label->text.clear();
  // Twelve units over 3 seconds give a delay of 0.25 seconds.
  tempChars = storeFullText;
  // With no characters nothing is ever typed.
  delay = tempChars.empty() ? std::numeric_limits<float>::infinity()
                            : audioDuration / static_cast<float>(tempChars.size());
}

void AnimatedText::PlayAnimatedText() { PlayAnimatedText(std::string(), nullptr, kDefaultTypingTime); }
void AnimatedText::PlayAnimatedText(const std::string& incText) {
  PlayAnimatedText(incText, nullptr, kDefaultTypingTime);
}
void AnimatedText::PlayAnimatedText(std::shared_ptr<const SoundClip> incNarration) {
  PlayAnimatedText(std::string(), std::move(incNarration), kDefaultTypingTime);
}
void AnimatedText::PlayAnimatedText(const std::string& incText, float duration) {
  PlayAnimatedText(incText, nullptr, duration);
}

void AnimatedText::PlayAnimatedText(const std::string& incText, std::shared_ptr<const SoundClip> incNarration,
                                    float duration) {
  // Every form starts typing from nothing, the forms without text too (they retype what
  // the label shows now).
  storeFullText.clear();
  tempText.clear();
  if (!incText.empty())
    if (UiText* label = thisText()) label->text = incText;
  if (incNarration) narration = std::move(incNarration);
  else audioDuration = duration;
  if (!Options::SfxOn && thisAudioSource) thisAudioSource->SetVolume(0.f);
  Init();
  isPlaying = true;
  finishedPlaying = false;
}

void AnimatedText::OnFrame() {
  const float dt = DeltaTime();
  if (isPlaying) {
    timer += dt;
    if (timer >= delay) {
      AnimateTextUpdate();
      // At most one unit is typed per frame and the overshoot is dropped, so slow frames stretch
      // the typing.
      timer = 0.f;
    }
  } else if (finishedPlaying) {
    totalTime += dt;
    if (totalTime >= audioDuration) {
      if (UiText* label = thisText()) label->text.clear();
      totalTime = 0.f;
      finishedPlaying = false;
    }
  }
}

void AnimatedText::AnimateTextUpdate() {
  if (counter < tempChars.size()) tempText.push_back(tempChars[counter]);
  // The label is rewritten from tempText on each step, so text put there by others during typing
  // is lost.
  if (UiText* label = thisText()) label->text = ToUtf8(tempText);
  if (typeSoundEffect && typeSoundEffectAudioSource) {
    typeSoundEffectAudioSource->pitch = world().Rand().Float(kClickPitchMin, kClickPitchMax);
    typeSoundEffectAudioSource->PlayOneShot(typeSoundEffect, 1.f);
  }
  ++counter;
  // The last unit switches from typing to holding, with totalTime starting over for the hold.
  if (counter >= tempChars.size()) {
    isPlaying = false;
    finishedPlaying = true;
    totalTime = 0.f;
  }
}

}  // namespace game
