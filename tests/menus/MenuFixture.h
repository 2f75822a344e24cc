#pragma once
// Fixtures of the menu tests: a settings file of the test's own, scene markers that count
// their builds, and the options scene (player, message line, music source, a panel with
// the sliders and switches, a prop making sound, optionally a level manager).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/PlayerMenus.h"
#include "level/DungeonManager.h"
#include "menus/Options.h"
#include "platform/audio/SoundSource.h"
#include "platform/audio/Synth.h"
#include "platform/core/TestWorld.h"
#include "platform/core/World.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "player/AnimatedText.h"
#include "tests/player/GameFixture.h"

namespace menufix {

using namespace platform;
using game::Options;

// A settings file named after the running test; removed at the end.
struct SettingsFile {
  std::filesystem::path dir;
  std::string path;
  SettingsFile() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("ds-menus-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    path = (dir / "settings.json").string();
  }
  ~SettingsFile() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  SettingsStore& Use(World& w) const {
    auto& store = w.Service<SettingsStore>();
    store.Open(path);
    return store;
  }
};

// The process-wide switches and the track generator, put back after each test.
struct SwitchGuard {
  bool music = Options::MusicOn, sfx = Options::SfxOn;
  platform::Random tracks = Options::MusicRandom;
  SwitchGuard() { Options::MusicOn = Options::SfxOn = true; }
  ~SwitchGuard() {
    Options::MusicOn = music;
    Options::SfxOn = sfx;
    Options::MusicRandom = tracks;
  }
};

// Counts how often a scene was built.
inline void CountingScene(World& w, int index, int& builds) {
  w.Builds().Add(index, "Scene " + std::to_string(index), [&builds](World& world) {
    ++builds;
    world.CreateEntity("Built Marker");
  });
}

// Distinct short clips standing in for the tracks.
inline std::vector<std::shared_ptr<const SoundClip>> Tracks(const char* prefix, int n) {
  std::vector<std::shared_ptr<const SoundClip>> out;
  for (int i = 0; i < n; ++i)
    out.push_back(synth::Tone(200.f + 50.f * static_cast<float>(i), 2.f, 0.2f, synth::Wave::Sine, {},
                              synth::kRate, std::string(prefix) + std::to_string(i)));
  return out;
}

enum class Level { None, Dungeon, Village };

struct OptionsScene {
  Options* options = nullptr;
  gamefix::Player player;
  SoundSource* music = nullptr;
  SoundSource* messenger = nullptr;
  SoundSource* prop = nullptr;
  UiSlider* mouse = nullptr;
  UiSlider* stick = nullptr;
  Entity* musicSwitch = nullptr;
  Entity* sfxSwitch = nullptr;
  std::vector<std::shared_ptr<const SoundClip>> village = Tracks("village", 2);
  std::vector<std::shared_ptr<const SoundClip>> dungeon = Tracks("dungeon", 2);
};

// Built into the loaded level the way the player scene holds it; the scene's sensitivities
// are 30 (mouse) and 36 (stick). The level manager does not start (it would bring in a
// player scene of its own): only its presence and its village flag count here.
inline OptionsScene BuildOptionsScene(World& w, Level level) {
  OptionsScene s;
  if (level != Level::None) {
    auto& manager = w.CreateEntity("Dungeon Manager").Add<game::DungeonManager>();
    manager.isVillage = level == Level::Village;
    manager.SetEnabled(false);
  }
  gamefix::Floor(w);
  gamefix::SpawnPoint(w, Vec3(0.f), 0.f);
  s.player = gamefix::MakePlayer(w);
  s.player.fps->SetMouseSensitivity(30.f);
  s.player.fps->SetControllerSensitivity(36.f);
  Entity& line = w.CreateEntity("Message Line");
  line.Add<UiText>();
  line.Add<game::AnimatedText>().autoPlay = false;
  s.messenger = line.Get<SoundSource>();
  Entity& camera = w.CreateEntity("Main Camera");
  s.music = &camera.Add<SoundSource>();
  s.music->loop = true;
  Entity& barrel = w.CreateEntity("Creaking Barrel");
  s.prop = &barrel.Add<SoundSource>();
  s.prop->SetVolume(0.4f);
  Entity& holder = w.CreateEntity("Menus");
  s.options = &holder.Add<Options>();
  s.options->VillageMusic = s.village;
  s.options->DungeonMusic = s.dungeon;
  Entity& panel = w.CreateEntity("OptionsPanel");
  panel.Add<UiRect>(Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0.f), Vec2(600.f, 400.f));
  content::BuildOptionsControls(w, panel, *s.options);
  s.mouse = s.options->Mouse.get();
  s.stick = s.options->Controller.get();
  s.musicSwitch = content::FindEntityNamed(w, "MusicSwitch");
  s.sfxSwitch = content::FindEntityNamed(w, "SfxSwitch");
  return s;
}

inline bool Contains(const std::vector<std::shared_ptr<const SoundClip>>& list, const SoundClip* clip) {
  for (const auto& c : list)
    if (c.get() == clip) return true;
  return false;
}

}  // namespace menufix
