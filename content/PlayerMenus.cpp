/*
 * Connects the already built panels to the components that act on them. AddPlayerMenus creates the
 * music source and an entity holding the in-game menu and the options, then looks up panels and
 * buttons by name and gives them their actions. It has to run after the panels are built, since a
 * name that is not found is skipped without an error. Callbacks hold checked references, so a
 * click that arrives after its component is gone has no effect.
 */
#include "content/PlayerMenus.h"

#include <functional>
#include <string>

#include "content/GameScenes.h"
#include "content/MusicTracks.h"
#include "content/SwitchLabel.h"
#include "menus/InGameMenu.h"
#include "menus/Options.h"
#include "platform/animation/Animator.h"
#include "platform/audio/SoundSource.h"
#include "platform/audio/Synth.h"
#include "platform/core/World.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "player/FPS_Player_Controller.h"

namespace content {
using namespace platform;
using game::InGameMenu;
using game::Options;

namespace {
// Laid out in the options panel between its title and its back button (y in reference
// pixels from the panel's centre). The sliders' ranges hold the scene's values (30, 36).
constexpr float kSensitivityMin = 5.f;
constexpr float kSensitivityMax = 100.f;
const Color kInk{0.95f, 0.9f, 0.75f, 1.f};

// Centred horizontally, with y measured downwards from the parent's centre.
Entity& Row(World& w, const std::string& name, Entity& parent, float y, Vec2 size) {
  Entity& e = w.CreateEntity(name, &parent);
  e.Add<UiRect>(Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0.f, y), size);
  return e;
}

void Caption(World& w, Entity& parent, const std::string& name, float y, const std::string& text) {
  Entity& e = Row(w, name, parent, y, Vec2(420.f, 30.f));
  e.Add<UiText>(text, 24.f, UiText::Align::Center).color = kInk;
}

// The handler is told that something changed but not the new value, since the operations bound
// here take no argument.
UiSlider& Slider(World& w, Entity& parent, const std::string& name, float y, float value,
                 std::function<void()> changed) {
  Entity& e = Row(w, name, parent, y, Vec2(420.f, 28.f));
  auto& slider = e.Add<UiSlider>();
  slider.minValue = kSensitivityMin;
  slider.maxValue = kSensitivityMax;
  // Set after the range and without notifying: the caller stores the slider in the options only
  // once this function returns, so a notification now would reach the handler before that
  // reference exists.
  slider.SetValueWithoutNotify(value);
  slider.onValueChanged = [changed = std::move(changed)](float) { changed(); };
  return slider;
}

void Switch(World& w, Entity& parent, const std::string& name, float y, const std::string& caption,
            std::function<bool()> state, std::function<void()> flip) {
  // The text starts blank because SwitchLabel writes it from the caption and the current state.
  // Both must be set before Show, which gives the switch its first text.
  Entity& e = Row(w, name, parent, y, Vec2(300.f, 44.f));
  e.Add<UiText>("", 26.f, UiText::Align::Center).color = kInk;
  e.Add<UiButton>(std::move(flip));
  auto& label = e.Add<SwitchLabel>();
  label.caption = caption;
  label.state = std::move(state);
  label.Show();
}

// Runs an operation of a component while it still exists.
template <class C>
std::function<void()> Call(C& target, void (C::*op)()) {
  // Captures a checked reference and the member function, so the button may outlive the component.
  return [target = Ref<C>(target), op] {
    if (target) (target.get()->*op)();
  };
}

// Replaces the action the button was built with. A missing entity, or one without a button, is
// passed over, which lets a scene have just some of the panels.
void Bind(World& w, const char* buttonName, std::function<void()> action) {
  Entity* e = FindEntityNamed(w, buttonName);
  if (UiButton* b = e ? e->Get<UiButton>() : nullptr) b->onClick = std::move(action);
}
}  // namespace

Entity* FindEntityNamed(const World& w, const char* name) {
  // Linear search in which the first match wins, so button names must be unique across panels.
  // That is why each panel's quit button has a name of its own.
  for (const auto& e : w.Entities())
    if (e->Name() == name) return e.get();
  return nullptr;
}

void BuildOptionsControls(World& w, Entity& panel, Options& options) {
  // Used when the world has no player. Otherwise the player's own values are read, so they have to
  // be set before this runs, as the player scene does.
  float mouse = 30.f, stick = 36.f;
  if (auto* player = w.FindFirst<game::FPS_Player_Controller>()) {
    mouse = player->GetMouseSensitivity();
    stick = player->GetControllerSensitivity();
  }
  // Each caption sits 32 above its slider, and the second pair is 72 below the first. The rows run
  // from -133 to 116, between the panel's title, ending at -145, and its back button, starting at
  // 128.
  Caption(w, panel, "MouseSensitivityLabel", -118.f, "Mouse sensitivity");
  options.Mouse = Ref<UiSlider>(Slider(w, panel, "MouseSlider", -86.f, mouse, Call(options, &Options::MouseSensitivityChange)));
  Caption(w, panel, "ControllerSensitivityLabel", -46.f, "Stick sensitivity");
  options.Controller =
      Ref<UiSlider>(Slider(w, panel, "ControllerSlider", -14.f, stick, Call(options, &Options::ControllerSensitivityChange)));
  // The states are read through functions and not copied, so each Show can reflect the current
  // setting.
  Switch(w, panel, "MusicSwitch", 40.f, "Music", [] { return Options::MusicOn; }, Call(options, &Options::MusicStateSwitch));
  Switch(w, panel, "SfxSwitch", 94.f, "Sound effects", [] { return Options::SfxOn; }, Call(options, &Options::SfxStateSwitch));
}

void AddPlayerMenus(World& w) {
  // The level's music: one flat, looping source, found by this name.
  Entity& music = w.CreateEntity("Main Camera");
  auto& track = music.Add<SoundSource>();
  track.loop = true;
  track.spatialBlend = 0.f;

  Entity& holder = w.CreateEntity("Menus");
  holder.Add<SoundSource>();
  auto& menu = holder.Add<InGameMenu>();
  menu.MenuClickEffect = synth::Tone(660.f, 0.08f, 0.5f, synth::Wave::Square, {0.002f, 0.03f, 0.3f, 0.04f});
  // Without a "Darkness" entity the menu's fade reference stays unset.
  if (Entity* darkness = FindEntityNamed(w, "Darkness")) menu.FadeAnimation = Ref<Animator>(darkness->Get<Animator>());
  auto& options = holder.Add<Options>();
  options.VillageMusic = VillageTracks();
  options.DungeonMusic = DungeonTracks();
  // The sliders are optional too: with no options panel, the references to them in the options
  // remain empty.
  if (Entity* panel = FindEntityNamed(w, "OptionsPanel")) BuildOptionsControls(w, *panel, options);

  // The same action goes to the matching button of the pause, game over and victory panels.
  for (const char* name : {"PauseRestartButton", "RestartButton", "RestartWinButton"})
    Bind(w, name, Call(menu, &InGameMenu::Restart));
  for (const char* name : {"PauseMainMenuButton", "GameOverMainMenuButton", "VictoryMainMenuButton"})
    Bind(w, name, Call(menu, &InGameMenu::GoToMainMenu));
  for (const char* name : {"PauseQuitButton", "GameOverQuitButton", "VictoryQuitButton"})
    Bind(w, name, Call(menu, &InGameMenu::QuitGame));
  Bind(w, "PauseAdButton", Call(menu, &InGameMenu::ShowInterstitial));
}

}  // namespace content
