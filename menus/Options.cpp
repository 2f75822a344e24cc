/*
 * Applies the stored sound and sensitivity settings at the start step, then applies and stores
 * each later change. MusicOn and SfxOn are the state that the volumes are worked out from. Effects
 * volume is written to all the sources found, the music source included, so the music volume has
 * to be set again after each such pass.
 */
#include "menus/Options.h"

#include <sstream>

#include "level/DungeonManager.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/World.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UiSlider.h"
#include "player/AnimatedText.h"
#include "player/FPS_Player_Controller.h"

using namespace platform;

namespace game {

namespace {
constexpr const char* kMusicObject = "Main Camera";

float EffectsVolume() { return Options::SfxOn ? 1.f : 0.f; }
}  // namespace

void Options::OnStart() {
  World& w = world();
  player = Ref<FPS_Player_Controller>(w.FindFirst<FPS_Player_Controller>());
  if (player) playerAudioSource = Ref<SoundSource>(player->entity().Get<SoundSource>());
  if (Entity* camera = w.FindByName(kMusicObject)) MusicSource = Ref<SoundSource>(camera->Get<SoundSource>());
  if (AnimatedText* line = w.FindFirst<AnimatedText>()) Messenger = Ref<SoundSource>(line->entity().Get<SoundSource>());

  // An absent key leaves what the scene or the process already holds.
  SettingsStore& store = w.Service<SettingsStore>();
  if (store.HasKey(MouseSensitivity)) {
    // The slider's present value is the fallback if the stored one cannot be read as a float.
    const float value = LoadFloatValue(MouseSensitivity, Mouse ? Mouse->Value() : 0.f);
    if (player) player->SetMouseSensitivity(value);
    // Set without notifying, so that loading a value does not set off the slider's change
    // handling.
    if (Mouse) Mouse->SetValueWithoutNotify(value);
  }
  if (store.HasKey(ControllerSensitivity)) {
    const float value = LoadFloatValue(ControllerSensitivity, Controller ? Controller->Value() : 0.f);
    if (player) player->SetControllerSensitivity(value);
    if (Controller) Controller->SetValueWithoutNotify(value);
  }
  if (store.HasKey(MusicState)) MusicOn = LoadBoolValue(MusicState, MusicOn);
  if (store.HasKey(SfxState)) SfxOn = LoadBoolValue(SfxState, SfxOn);

  if (MusicOn) {
    if (MusicSource) MusicSource->SetVolume(kMusicVolume);
    PlayLevelTrack();
  } else if (MusicSource) {
    // No track is started while music is off; MusicStateSwitch starts one later if the source is
    // not playing.
    MusicSource->SetVolume(0.f);
  }

  const float v = EffectsVolume();
  if (playerAudioSource) playerAudioSource->SetVolume(v);
  if (Messenger) Messenger->SetVolume(v);
  SetExistingAudioSourcesVolume(v);
  LogApplied();
}

// One line for scripts and support: what the start step left in force.
void Options::LogApplied() {
  std::ostringstream line;
  // Written as key and value pairs. A sensitivity prints as 0 when there is no player, and the two
  // switches print as 0 or 1.
  line << "Settings applied: " << MouseSensitivity << ' ' << (player ? player->GetMouseSensitivity() : 0.f) << ' '
       << ControllerSensitivity << ' ' << (player ? player->GetControllerSensitivity() : 0.f) << ' ' << MusicState
       << ' ' << (MusicOn ? 1 : 0) << ' ' << SfxState << ' ' << (SfxOn ? 1 : 0);
  world().Logger().Info(line.str());
}

void Options::PlayLevelTrack() {
  DungeonManager* manager = world().FindFirst<DungeonManager>();
  if (!manager || !MusicSource) return;
  const auto& list = manager->isVillage ? VillageMusic : DungeonMusic;
  // An empty list leaves the source as it is.
  if (list.empty()) return;
  // The list is not empty here, so three tracks give an index of 0, 1 or 2.
  const int pick = MusicRandom.Int(0, static_cast<int>(list.size()));
  MusicSource->clip = list[static_cast<size_t>(pick)];
  MusicSource->Play();
}

void Options::ApplyMusicVolume() {
  if (MusicSource) MusicSource->SetVolume(MusicOn ? kMusicVolume : 0.f);
}

void Options::SetExistingAudioSourcesVolume(float incVolume) {
  for (SoundSource* source : world().FindAll<SoundSource>()) source->SetVolume(incVolume);
  // Must come last: with music on and effects off, the loop has just set the music source to 0,
  // and this brings it back to kMusicVolume.
  ApplyMusicVolume();
}

void Options::SfxStateSwitch() {
  // The player's source may have been unset at the start step, so it is looked up again.
  if (!playerAudioSource && player) playerAudioSource = Ref<SoundSource>(player->entity().Get<SoundSource>());
  // Flipped before EffectsVolume is called, which reads the new state.
  SfxOn = !SfxOn;
  const float v = EffectsVolume();
  if (playerAudioSource) playerAudioSource->SetVolume(v);
  if (Messenger) Messenger->SetVolume(v);
  SetExistingAudioSourcesVolume(v);
  SaveBoolValue(SfxState, SfxOn);
}

void Options::MusicStateSwitch() {
  if (MusicOn) {
    MusicOn = false;
    // The track plays on unheard, so switching back resumes it.
    if (MusicSource) MusicSource->SetVolume(0.f);
    SaveBoolValue(MusicState, false);
    return;
  }
  MusicOn = true;
  // A source that was only turned down is still playing and keeps its track. One that never
  // started, because music was off at the start step, gets a track drawn now.
  if (MusicSource && !MusicSource->IsPlaying()) PlayLevelTrack();
  ApplyMusicVolume();
  SaveBoolValue(MusicState, true);
}

void Options::MouseSensitivityChange() {
  if (!Mouse) return;
  const float value = Mouse->Value();
  // Without a player the value is still stored, and a later start step applies it.
  if (player) player->SetMouseSensitivity(value);
  SaveFloatValue(MouseSensitivity, value);
}

void Options::ControllerSensitivityChange() {
  // With no slider there is no value to read, so the stored one is left alone.
  if (!Controller) return;
  const float value = Controller->Value();
  if (player) player->SetControllerSensitivity(value);
  SaveFloatValue(ControllerSensitivity, value);
}

// A value of the wrong kind (a hand-edited file) reads as the fallback.
float Options::LoadFloatValue(const std::string& valueName, float fallback) {
  return world().Service<SettingsStore>().GetFloat(valueName, fallback);
}

bool Options::LoadBoolValue(const std::string& valueName, bool fallback) {
  // Switches are kept as integers, and any value but 0 reads as on.
  return world().Service<SettingsStore>().GetInt(valueName, fallback ? 1 : 0) != 0;
}

void Options::SaveFloatValue(const std::string& valueName, float value) {
  world().Service<SettingsStore>().SetFloat(valueName, value);
}

void Options::SaveBoolValue(const std::string& valueName, bool value) {
  world().Service<SettingsStore>().SetInt(valueName, value ? 1 : 0);
}

}  // namespace game
