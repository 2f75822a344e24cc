// The real first level and player scene played headless through the scripts that drive
// the executable for the end-of-level screenshots: a win by the guns, a death among the
// zombies, and the pause freezing a zombie on its way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "content/GameScenes.h"
#include "enemies/Enemy.h"
#include "platform/input/Input.h"
#include "platform/ui/UiStatsText.h"
#include "player/FPS_Player_Controller.h"
#include "tests/endtoend/ScriptedGame.h"

using namespace platform;
using game::Enemy;
using game::FPS_Player_Controller;

namespace {

// Each test builds its own level from an input script and a frame rate, steps it to chosen moments
// of world time, and reads the player's fields and the panels found by name. RunUntil jumps to a
// known moment, while single RunFrame calls catch the frame in which a win or death appears. The
// checks depend on the state left by earlier steps, so their order matters.
struct FirstLevel : ScriptedGame {
  FirstLevel(const std::string& scriptFile, float fps) : ScriptedGame(content::kFirstLevel, fps, scriptFile.c_str()) {}
  // A name that matches no entity also reads as not shown. Each panel tested for absence here is
  // therefore expected to be visible in some other check, which proves its name is right.
  bool Shown(const char* name) const {
    Entity* e = w.FindByName(name);
    return e && e->ActiveInHierarchy();
  }
};

TEST(EndOfLevelPlay, TheShotgunKillsEveryEnemyAndTheVictoryPanelShowsTheStatistics) {
  for (const float fps : {30.f, 60.f}) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    FirstLevel level("kill_all.script", fps);
    level.RunUntil(2.0);
    FPS_Player_Controller* p = level.Player();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->ZombiesToKill, 3);
    double wonAt = -1.0;
    float minutes = 0.f;
    // Stepping one frame at a time puts wonAt at most a frame after the win: 0.033 s at 30 fps,
    // inside the 0.1 s tolerance used below. The negative start value means "not yet" and ends the
    // loop once replaced.
    while (level.w.Now() < 12.5 && wonAt < 0.0) {
      level.tw.RunFrame();
      if (p->hasWon) {
        wonAt = level.w.Now();
        // Held in minutes: a win at 10 s should give about 0.15, which is 9 s after the player's
        // start.
        minutes = p->timeToFinish;
      }
    }
    ASSERT_GT(wonAt, 0.0) << "won by 12.5 s";
    EXPECT_TRUE(level.w.FindAll<Enemy>().empty());
    EXPECT_EQ(p->ZombiesToKill, 0);
    EXPECT_EQ(p->zombiesKilled, 3);
    EXPECT_TRUE(p->isAlive);
    EXPECT_TRUE(level.Shown("Victory"));
    EXPECT_FALSE(level.Shown("GameOver"));
    EXPECT_EQ(p->KillsV->text, "3");
    EXPECT_EQ(p->GoldV->text, "0");
    EXPECT_EQ(p->SecretsV->text, "0");
    // The level time counts from the player's start, a second into the level.
    EXPECT_NEAR(minutes * 60.f, wonAt - 1.0, 0.1);
    EXPECT_EQ(p->TimeV->text, FPS_Player_Controller::FormatMinutes(minutes));
    EXPECT_TRUE(level.w.Service<Input>().CursorVisible());
  }
}

TEST(EndOfLevelPlay, StandingAmongTheZombiesEndsInTheGameOverPanel) {
  FirstLevel level("stand_among_zombies.script", 60.f);
  level.RunUntil(12.0);
  FPS_Player_Controller* p = level.Player();
  ASSERT_NE(p, nullptr);
  // Hurt but still alive at 12 s, so the death awaited below happens inside the loop that times
  // it.
  EXPECT_LT(p->currentHealth, 100) << "struck by then";
  EXPECT_TRUE(p->isAlive);
  double diedAt = -1.0;
  while (level.w.Now() < 21.0 && diedAt < 0.0) {
    level.tw.RunFrame();
    if (!p->isAlive) diedAt = level.w.Now();
  }
  ASSERT_GT(diedAt, 0.0) << "dead by 21 s";
  EXPECT_LE(p->tempHealth, 0.f);
  EXPECT_LT(p->currentHealth, 0);
  EXPECT_TRUE(level.Shown("GameOver"));
  EXPECT_FALSE(level.Shown("Victory"));
  EXPECT_EQ(p->KillsG->text, "0");
  EXPECT_EQ(p->ZombiesToKill, 3);
  // The zombies go on striking the dead player; the panel stays.
  const int health = p->currentHealth;
  level.RunUntil(diedAt + 2.0);
  EXPECT_LT(p->currentHealth, health);
  EXPECT_TRUE(level.Shown("GameOver"));
}

TEST(EndOfLevelPlay, EscapeFreezesTheComingZombieUntilPressedAgain) {
  FirstLevel level("pause_while_chased.script", 60.f);
  level.RunUntil(6.1);
  FPS_Player_Controller* p = level.Player();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->isPaused);
  EXPECT_TRUE(level.Shown("PauseMenu"));
  level.RunUntil(6.8);  // braking
  std::vector<std::pair<Enemy*, Vec3>> held;
  for (Enemy* e : level.w.FindAll<Enemy>()) {
    EXPECT_TRUE(e->IsPaused()) << e->entity().Name();
    held.emplace_back(e, e->entity().Position());
  }
  // Without this count, an empty list would let the loops over held pass without checking
  // anything.
  ASSERT_EQ(held.size(), 3u);
  level.RunUntil(8.9);
  for (const auto& [e, at] : held) EXPECT_LT(Distance(e->entity().Position(), at), 1e-3f) << e->entity().Name();
  EXPECT_EQ(p->currentHealth, 100);

  level.RunUntil(9.1);
  EXPECT_FALSE(p->isPaused);
  EXPECT_FALSE(level.Shown("PauseMenu"));
  level.RunUntil(11.0);
  // One zombie moving more than a unit is enough, since the maximum is taken over all three.
  float farthest = 0.f;
  for (const auto& [e, at] : held) farthest = std::max(farthest, Distance(e->entity().Position(), at));
  EXPECT_GT(farthest, 1.f) << "on their way again";
}

}  // namespace
