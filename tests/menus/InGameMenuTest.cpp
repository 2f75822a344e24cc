// The in-game menu through the real engine layer: a level with its manager brings in a
// player scene holding the menu, whose buttons restart the level, go back to the main
// menu or quit behind the fade after 1.5 s, or show an interstitial at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/FadeCurtain.h"
#include "level/DungeonManager.h"
#include "menus/InGameMenu.h"
#include "platform/ads/AdService.h"
#include "platform/animation/Animator.h"
#include "platform/app/Application.h"
#include "tests/menus/MenuFixture.h"

using namespace platform;
using namespace menufix;
using game::InGameMenu;

namespace {

constexpr int kMenuScene = 0;
constexpr int kPlayerScene = game::DungeonManager::kPlayerScene;
constexpr int kLevel = 4;

// The scene builders capture this and w refers into tw, so a Game has to stay where it was
// constructed. tw is declared first because w is bound to it.
struct Game {
  TestWorld tw;
  World& w = tw.world;
  int menuBuilds = 0, levelBuilds = 0;

  explicit Game(int first) {
    CountingScene(w, kMenuScene, menuBuilds);
    w.Builds().Add(kLevel, "Level", [this](World& world) {
      ++levelBuilds;
      world.CreateEntity("Dungeon Manager").Add<game::DungeonManager>();
    });
    w.Builds().Add(kPlayerScene, "PlayerScene", [](World& world) {
      Entity& holder = world.CreateEntity("Menus");
      holder.Add<SoundSource>();
      auto& menu = holder.Add<InGameMenu>();
      menu.MenuClickEffect = synth::Tone(660.f, 1.f);  // long, so two overlap
      menu.FadeAnimation = Ref<Animator>(content::BuildFadeCurtain(world, "Darkness"));
    });
    w.LoadSingleNow(first);
    // The level's manager adds the player scene a second after its start.
    if (first == kLevel) tw.RunSeconds(1.1);
  }
  InGameMenu& Menu() { return *w.FindFirst<InGameMenu>(); }
  Animator& Fade() { return *w.FindByName("Darkness")->Get<Animator>(); }
  // Counts voices still sounding, not presses: the click tone lasts 1 s, so the two agree only
  // within a second of the first press.
  int Clicks() { return Menu().thisAudioSource()->VoiceCount(); }
  Application& App() { return w.Service<Application>(); }
  // Frames until just before `seconds` after `from`, checking `still` every frame.
  void RunUntilJustBefore(double from, double seconds, const std::function<void()>& still) {
    // The check runs ahead of each frame, including the one that reaches the time, so on return
    // the delayed effect is due. The small tolerance absorbs rounding in the summed frame times,
    // which could otherwise cost one frame more.
    while (w.Now() - from < seconds - 1e-6) {
      still();
      tw.RunFrame();
    }
  }
};

}  // namespace

TEST(InGameMenu, TakesTheLevelsBuildIndexWhenCreated) {
  Game g(kLevel);
  ASSERT_NE(g.w.FindFirst<InGameMenu>(), nullptr);
  EXPECT_EQ(g.Menu().currentSceneID, kLevel);
}

TEST(InGameMenu, RestartAndMainMenuLogFadeClickAndLoadAloneOneAndAHalfSecondsLater) {
  struct Case {
    const char* name;
    void (InGameMenu::*press)();
    int first;  // the scene the game runs
    int loads;
    const char* line;
  };
  // The last case starts in the player scene alone: with no level manager present, Restart loads
  // build 0, the same scene as the main menu button.
  const Case cases[] = {
      {"restart", &InGameMenu::Restart, kLevel, kLevel, "Loading Scene: 4"},
      {"main menu", &InGameMenu::GoToMainMenu, kLevel, kMenuScene, "Loading Scene: 0"},
      {"restart without a level manager", &InGameMenu::Restart, kPlayerScene, kMenuScene, "Loading Scene: 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game g(c.first);
    g.tw.RunFrame();
    // A baseline, since the level has been built once when the game starts there and not at all
    // when it starts in the player scene.
    const int levelBuildsBefore = g.levelBuilds;
    const double pressed = g.w.Now();
    (g.Menu().*c.press)();
    // Read before another frame has run, so the line must come from the press itself and not from
    // the end of the wait.
    EXPECT_EQ(g.tw.LinesWith("Loading Scene: "), std::vector<std::string>{c.line});
    EXPECT_EQ(g.Clicks(), 1);
    g.tw.RunFrame();
    EXPECT_EQ(g.Fade().CurrentState(), "FadeOut");
    g.RunUntilJustBefore(pressed, 1.5, [&] {
      // A failed ASSERT returns only from this lambda; the frames go on and the test continues.
      ASSERT_EQ(g.menuBuilds, 0);
      ASSERT_EQ(g.levelBuilds, levelBuildsBefore);
    });
    EXPECT_EQ(g.w.ActiveBuildIndex(), c.loads);
    // The level and its player scene made two before the load. After a restart the count is still
    // 1, because the new level's manager brings the player scene in only a second later.
    EXPECT_EQ(g.w.SceneCount(), 1) << "loaded alone";
    EXPECT_EQ(g.menuBuilds, c.loads == kMenuScene ? 1 : 0);
    EXPECT_EQ(g.levelBuilds, levelBuildsBefore + (c.loads == kLevel ? 1 : 0));
    if (c.loads == kLevel) {
      g.tw.RunSeconds(1.1);
      EXPECT_EQ(g.Menu().currentSceneID, kLevel) << "the level afresh adds its player scene again";
    }
  }
}

TEST(InGameMenu, QuitWritesNoLineAndQuitsOneAndAHalfSecondsAfterThePress) {
  Game g(kLevel);
  const double pressed = g.w.Now();
  g.Menu().QuitGame();
  EXPECT_EQ(g.Clicks(), 1);
  g.RunUntilJustBefore(pressed, 1.5, [&] { ASSERT_FALSE(g.App().QuitRequested()); });
  EXPECT_TRUE(g.App().QuitRequested());
  EXPECT_TRUE(g.tw.LinesWith("Loading Scene").empty());
  EXPECT_EQ(g.Fade().CurrentState(), "FadeOut");
}

TEST(InGameMenu, TheInterstitialShowsAtOnceAndNothingFollowsItsClose) {
  Game g(kLevel);
  auto& ads = g.w.Service<AdService>();
  // A button that waits does so in a routine, so an unchanged count after the press shows that the
  // ad is asked for directly.
  const size_t routines = g.w.RoutineCount();
  g.Menu().ShowInterstitial();
  EXPECT_EQ(g.w.RoutineCount(), routines) << "no wait";
  EXPECT_EQ(g.Clicks(), 0);
  g.tw.RunFrame();
  EXPECT_EQ(ads.CurrentlyShowing(), AdService::Showing::Interstitial);
  EXPECT_EQ(ads.Recorded().interstitialsShown, 1);
  EXPECT_EQ(g.Fade().CurrentState(), "Clear");
  g.tw.RunSeconds(ads.showSeconds + 1.0);
  EXPECT_EQ(ads.CurrentlyShowing(), AdService::Showing::None);
  EXPECT_EQ(g.w.ActiveBuildIndex(), kLevel);
  EXPECT_EQ(g.levelBuilds, 1);
  EXPECT_FALSE(g.App().QuitRequested());
  EXPECT_TRUE(g.tw.LinesWith("Loading Scene").empty());
}

TEST(InGameMenu, EachPressRunsItsOwnRoutine) {
  Game g(kLevel);
  g.Menu().GoToMainMenu();
  g.tw.RunSeconds(0.5);
  g.Menu().GoToMainMenu();
  EXPECT_EQ(g.tw.CountLines("Loading Scene: 0"), 2);
  EXPECT_EQ(g.Clicks(), 2);
  // The presses come at 0 and 0.5 s, so their loads are due at 1.5 and 2 s. This run ends at about
  // 2 s, after the first load has removed the menu that started the second routine.
  g.tw.RunSeconds(1.5);
  EXPECT_EQ(g.menuBuilds, 1) << "the first load ends the second routine with its scene";
}
