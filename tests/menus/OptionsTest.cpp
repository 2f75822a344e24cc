// The options through the real engine layer: the four stored settings read and applied at
// the start step, the switches reaching every audio source, the sliders stored at once
// and given back by the next start, and the level's track list.
#include <gtest/gtest.h>

#include <set>

#include "content/EnemyTemplates.h"
#include "enemies/Enemy.h"
#include "platform/ui/UiButton.h"
#include "tests/menus/MenuFixture.h"

using namespace platform;
using namespace menufix;

namespace {

// Volume of the music source while music is on; switched off it is 0. The effect sources use 1 and
// 0 instead.
constexpr float kMusic = Options::kMusicVolume;

// One start of the game over a settings file. Each run has its own TestWorld, so two runs that
// share a file act as two sessions. The constructor builds the scene but reads no settings into
// it: that happens in the first frame, so a test has to run one before it checks what was applied.
struct OptionsRun {
  TestWorld tw;
  World& w = tw.world;
  OptionsScene s;
  OptionsRun(const SettingsFile& file, Level level) {
    fixtures::EmptyLevel(w);
    // The store has to be tied to the file before the first frame, as the start step takes its
    // values from there.
    file.Use(w);
    s = BuildOptionsScene(w, level);
  }
  // ASSERT_TRUE returns from this helper alone: a refused press is recorded as a failure, but the
  // calling test goes on.
  void Press(Entity* button) { ASSERT_TRUE(button->Get<UiButton>()->Press()); }
};

// Every active source but the music one.
std::vector<SoundSource*> Effects(World& w, const SoundSource* music) {
  std::vector<SoundSource*> out;
  for (SoundSource* s : w.FindAll<SoundSource>())
    if (s != music) out.push_back(s);
  return out;
}

}  // namespace

// With no key stored, 30 and 36 are the scene's own values and both switches read as on.
// Level::None has no list to draw from, so its source gets no clip and does not play, though its
// volume is still set.
TEST(OptionsStart, AFreshInstallKeepsTheSceneValuesPlaysTheLevelsTrackAndWritesNothing) {
  struct Case {
    Level level;
    bool plays;
    bool village;
  };
  for (const Case c : {Case{Level::Dungeon, true, false}, Case{Level::Village, true, true}, Case{Level::None, false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.level));
    // MusicOn and SfxOn belong to the process, not to a world, so they outlast a run. The guard is
    // declared first and is therefore destroyed last, after the run and its world are gone.
    SwitchGuard guard;
    SettingsFile file;
    OptionsRun r(file, c.level);
    r.tw.RunFrame();
    EXPECT_FLOAT_EQ(r.s.player.fps->GetMouseSensitivity(), 30.f);
    EXPECT_FLOAT_EQ(r.s.player.fps->GetControllerSensitivity(), 36.f);
    EXPECT_FLOAT_EQ(r.s.mouse->Value(), 30.f);
    EXPECT_FLOAT_EQ(r.s.stick->Value(), 36.f);
    EXPECT_TRUE(Options::MusicOn);
    EXPECT_TRUE(Options::SfxOn);
    EXPECT_EQ(r.s.music->IsPlaying(), c.plays);
    if (c.plays) {
      EXPECT_TRUE(Contains(c.village ? r.s.village : r.s.dungeon, r.s.music->clip.get()));
    } else {
      EXPECT_EQ(r.s.music->clip, nullptr);
    }
    EXPECT_FLOAT_EQ(r.s.music->Volume(), kMusic);
    EXPECT_FLOAT_EQ(r.s.prop->Volume(), 1.f) << "the sweep sets every source, whatever it had";
    EXPECT_FLOAT_EQ(r.s.messenger->Volume(), 1.f);
    // The start step may apply values but not store them. A default written here would count as
    // the player's choice at later starts and hide a changed scene value.
    for (const char* key : {"MouseSensitivity", "ControllerSensitivity", "MusicState", "SfxState"})
      EXPECT_FALSE(r.w.Service<SettingsStore>().HasKey(key)) << key << " was written without a change";
  }
}

TEST(OptionsStart, StoredStatesReadAsOnUnlessZero) {
  struct Case {
    int musicState, sfxState;
    bool musicOn, sfxOn;
  };
  // 5 and -3 are values the switches do not write. They pin the rule to "not zero": a test for 1
  // would turn 5 off, and a test for more than 0 would turn -3 off.
  const Case cases[] = {{0, 1, false, true}, {1, 0, true, false}, {5, 5, true, true}, {-3, 0, true, false}, {0, 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "MusicState " << c.musicState << " SfxState " << c.sfxState);
    SwitchGuard guard;
    SettingsFile file;
    {
      // This world only writes the two keys and is gone before the run begins, so the values can
      // reach the run through the file alone.
      World seed;
      file.Use(seed).SetInt("MusicState", c.musicState);
      seed.Service<SettingsStore>().SetInt("SfxState", c.sfxState);
    }
    OptionsRun r(file, Level::Dungeon);
    r.tw.RunFrame();
    EXPECT_EQ(Options::MusicOn, c.musicOn);
    EXPECT_EQ(Options::SfxOn, c.sfxOn);
    // Music off: no track is drawn at all.
    EXPECT_EQ(r.s.music->IsPlaying(), c.musicOn);
    EXPECT_EQ(r.s.music->clip != nullptr, c.musicOn);
    EXPECT_FLOAT_EQ(r.s.music->Volume(), c.musicOn ? kMusic : 0.f);
    const float v = c.sfxOn ? 1.f : 0.f;
    EXPECT_FLOAT_EQ(r.s.prop->Volume(), v);
    EXPECT_FLOAT_EQ(r.s.messenger->Volume(), v);
  }
}

// Switching off mutes the source and does not stop it. The clip's time therefore runs on through
// the 30 frames, and switching on has just the volume to restore, with no new draw.
TEST(OptionsMusic, OffAndOnAgainKeepsTheTrackAndStoresEachChange) {
  SwitchGuard guard;
  SettingsFile file;
  OptionsRun r(file, Level::Dungeon);
  r.tw.RunFrames(3);
  const SoundClip* track = r.s.music->clip.get();
  ASSERT_NE(track, nullptr);
  const double before = r.s.music->Time();

  r.Press(r.s.musicSwitch);
  EXPECT_FALSE(Options::MusicOn);
  EXPECT_FLOAT_EQ(r.s.music->Volume(), 0.f);
  // The fallback -1 is not a value the switch stores, so a missing key cannot pass for a stored 0.
  EXPECT_EQ(r.w.Service<SettingsStore>().GetInt("MusicState", -1), 0);
  r.tw.RunFrames(30);
  EXPECT_TRUE(r.s.music->IsPlaying()) << "the track plays on unheard";
  EXPECT_EQ(r.s.music->clip.get(), track);

  r.Press(r.s.musicSwitch);
  EXPECT_TRUE(Options::MusicOn);
  EXPECT_EQ(r.s.music->clip.get(), track) << "a playing source keeps its track";
  EXPECT_GT(r.s.music->Time(), before) << "and goes on from where it was";
  EXPECT_FLOAT_EQ(r.s.music->Volume(), kMusic);
  EXPECT_EQ(r.w.Service<SettingsStore>().GetInt("MusicState", -1), 1);
}

// Here the start step drew no track, so the first press has to draw one as well as raise the
// volume. Without a list the press still sets the volume but starts nothing.
TEST(OptionsMusic, StoredOffThenSwitchedOnDrawsAndPlaysATrack) {
  struct Case {
    Level level;
    bool plays;
  };
  for (const Case c : {Case{Level::Village, true}, Case{Level::None, false}}) {
    SCOPED_TRACE(static_cast<int>(c.level));
    SwitchGuard guard;
    SettingsFile file;
    {
      World seed;
      file.Use(seed).SetInt("MusicState", 0);
    }
    OptionsRun r(file, c.level);
    r.tw.RunFrame();
    ASSERT_FALSE(r.s.music->IsPlaying());
    r.Press(r.s.musicSwitch);
    EXPECT_EQ(r.s.music->IsPlaying(), c.plays);
    if (c.plays) {
      EXPECT_TRUE(Contains(r.s.village, r.s.music->clip.get()));
    }
    EXPECT_FLOAT_EQ(r.s.music->Volume(), kMusic) << "the volume follows the switch without a manager too";
  }
}

TEST(OptionsEffects, TheSwitchReachesEverySourceOfEnemiesPropsPlayerAndMessageLine) {
  // Both music states are run to show that the effects switch leaves the music source alone,
  // whether it stands at kMusic or at 0.
  for (const bool musicOn : {true, false}) {
    SCOPED_TRACE(musicOn ? "music on" : "music off");
    SwitchGuard guard;
    SettingsFile file;
    OptionsRun r(file, Level::Dungeon);
    fixtures::BuildNav(r.w);
    r.w.Spawn(content::ZombieTemplate(), Vec3(4.f, 0.f, 4.f), kIdentity);
    r.tw.RunFrames(3);  // the player and the zombie have made their sources
    ASSERT_NE(r.w.FindFirst<game::Enemy>()->thisAudioSource.get(), nullptr);
    SoundSource* playerSource = r.s.player.entity->Get<SoundSource>();
    ASSERT_NE(playerSource, nullptr);
    if (!musicOn) r.Press(r.s.musicSwitch);
    const float musicVolume = musicOn ? kMusic : 0.f;

    r.Press(r.s.sfxSwitch);
    EXPECT_FALSE(Options::SfxOn);
    EXPECT_EQ(r.w.Service<SettingsStore>().GetInt("SfxState", -1), 0);
    for (SoundSource* s : Effects(r.w, r.s.music)) EXPECT_FLOAT_EQ(s->Volume(), 0.f) << s->entity().Name();
    EXPECT_FLOAT_EQ(r.s.music->Volume(), musicVolume);

    // 0.3 and 0.7 are set while effects are off. Both must end at 1, which shows that switching on
    // writes the full volume and does not bring back an earlier one.
    r.s.prop->SetVolume(0.3f);
    r.w.FindFirst<game::Enemy>()->thisAudioSource->SetVolume(0.7f);
    r.Press(r.s.sfxSwitch);
    EXPECT_TRUE(Options::SfxOn);
    EXPECT_EQ(r.w.Service<SettingsStore>().GetInt("SfxState", -1), 1);
    for (SoundSource* s : Effects(r.w, r.s.music)) EXPECT_FLOAT_EQ(s->Volume(), 1.f) << s->entity().Name();
    EXPECT_FLOAT_EQ(playerSource->Volume(), 1.f);
    EXPECT_FLOAT_EQ(r.s.music->Volume(), musicVolume);
  }
}

// The start sweep reaches the sources that exist at that moment. With effects stored as off it
// mutes the messenger, while the player's source is made later and stays at 1. The first press
// turns effects on and the second turns them off, this time with the player's source in reach.
TEST(OptionsStart, ThePlayersOwnSourceComesLaterAndKeepsItsVolumeUntilTheSwitch) {
  SwitchGuard guard;
  SettingsFile file;
  {
    World seed;
    file.Use(seed).SetInt("SfxState", 0);
  }
  OptionsRun r(file, Level::Dungeon);
  r.tw.RunFrames(2);
  SoundSource* playerSource = r.s.player.entity->Get<SoundSource>();
  ASSERT_NE(playerSource, nullptr);
  EXPECT_FLOAT_EQ(playerSource->Volume(), 1.f) << "made by the player's start step, after the sweep";
  EXPECT_FLOAT_EQ(r.s.messenger->Volume(), 0.f);
  r.Press(r.s.sfxSwitch);  // on
  r.Press(r.s.sfxSwitch);  // off again: now it is reached
  EXPECT_FLOAT_EQ(playerSource->Volume(), 0.f);
}

TEST(OptionsSliders, AMoveAppliesAndStoresAtOnceAndTheNextStartGivesItBack) {
  struct Case {
    const char* key;
    bool stick;
    float value;
  };
  for (const Case c : {Case{"MouseSensitivity", false, 62.5f}, Case{"ControllerSensitivity", true, 11.f}}) {
    SCOPED_TRACE(c.key);
    SwitchGuard guard;
    SettingsFile file;
    {
      OptionsRun first(file, Level::Dungeon);
      first.tw.RunFrame();
      UiSlider* slider = c.stick ? first.s.stick : first.s.mouse;
      // Nothing else happens between this call and the checks, so the change of value itself has
      // to reach the player and the store.
      slider->SetValue(c.value);
      auto* fps = first.s.player.fps;
      EXPECT_FLOAT_EQ(c.stick ? fps->GetControllerSensitivity() : fps->GetMouseSensitivity(), c.value);
      EXPECT_FLOAT_EQ(c.stick ? fps->GetMouseSensitivity() : fps->GetControllerSensitivity(), c.stick ? 30.f : 36.f);
      EXPECT_FLOAT_EQ(first.w.Service<SettingsStore>().GetFloat(c.key, -1.f), c.value);
    }
    OptionsRun next(file, Level::Dungeon);
    auto* fps = next.s.player.fps;
    EXPECT_FLOAT_EQ(c.stick ? fps->GetControllerSensitivity() : fps->GetMouseSensitivity(), c.stick ? 36.f : 30.f)
        << "read back only at a start step";
    next.tw.RunFrame();
    EXPECT_FLOAT_EQ(c.stick ? fps->GetControllerSensitivity() : fps->GetMouseSensitivity(), c.value);
    EXPECT_FLOAT_EQ((c.stick ? next.s.stick : next.s.mouse)->Value(), c.value);
    const auto applied = next.tw.LinesWith("Settings applied: ");
    ASSERT_EQ(applied.size(), 1u);
    // The log prints the number without trailing zeros: 62.5f appears as "62.5" and 11.f as "11".
    EXPECT_NE(applied[0].find(std::string(c.key) + " " + (c.stick ? "11" : "62.5")), std::string::npos) << applied[0];
    EXPECT_FLOAT_EQ(c.stick ? fps->GetMouseSensitivity() : fps->GetControllerSensitivity(), c.stick ? 30.f : 36.f)
        << "the other one was never stored";
  }
}

// The store tells an int from a float. The int 80 is not taken as a sensitivity and the float 0 is
// not taken as "off"; the game keeps 30 and on. Both stored values differ from the held ones, so a
// reader that converted them would be noticed.
TEST(OptionsStart, AValueOfTheWrongKindLeavesWhatTheGameHolds) {
  SwitchGuard guard;
  SettingsFile file;
  {
    World seed;
    auto& store = file.Use(seed);
    store.SetInt("MouseSensitivity", 80);
    store.SetFloat("MusicState", 0.f);
  }
  OptionsRun r(file, Level::Dungeon);
  r.tw.RunFrame();
  EXPECT_FLOAT_EQ(r.s.player.fps->GetMouseSensitivity(), 30.f);
  EXPECT_FLOAT_EQ(r.s.mouse->Value(), 30.f);
  EXPECT_TRUE(Options::MusicOn);
}

TEST(OptionsMusic, EachStartDrawsFromTheLevelsOwnList) {
  for (const Level level : {Level::Village, Level::Dungeon}) {
    SCOPED_TRACE(static_cast<int>(level));
    SwitchGuard guard;
    SettingsFile file;
    std::set<std::string> heard;  // each run makes its own clips: by name
    // If the draw is even and independent, 16 starts miss one of two tracks with a chance of 2 /
    // 2^16, about 1 in 33,000.
    for (int start = 0; start < 16; ++start) {
      OptionsRun r(file, level);
      r.tw.RunFrame();
      const auto& list = level == Level::Village ? r.s.village : r.s.dungeon;
      ASSERT_TRUE(Contains(list, r.s.music->clip.get()));
      heard.insert(r.s.music->clip->Name());
    }
    EXPECT_EQ(heard.size(), 2u) << "both tracks of the list come up over 16 starts";
  }
}
