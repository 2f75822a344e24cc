// Health, hits, the HUD, the kill target, death, victory and the statistics, on the real
// player scene (its HUD and panels) in a small level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/DamageTaker.h"
#include "enemies/Enemy.h"
#include "platform/animation/Animator.h"
#include "platform/audio/SoundSource.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiStatsText.h"
#include "platform/ui/UiText.h"
#include "player/AnimatedText.h"
#include "tests/player/GameFixture.h"
#include "tests/player/ZombieLevel.h"

using namespace platform;
using namespace gamefix;

namespace {

// A level with a manager, `zombies` of the game's zombies standing 10 to 16 units ahead,
// and the player scene built into it; the player has had its start step.
struct Level {
  // Declared first because w binds to tw.world, and members are initialised in declaration order.
  TestWorld tw;
  World& w = tw.world;
  FPS_Player_Controller* fps = nullptr;
  std::vector<game::Enemy*> enemies;

  // The zombies stand in a diagonal row, three units apart both ways: i = 0 gives (-3, 0, 10), i =
  // 1 gives (0, 0, 13), i = 2 gives (3, 0, 16). The player is looked up only after the level is
  // built. A constructor cannot use ASSERT, so a missing player is reported here but does not stop
  // the test.
  explicit Level(int zombies, bool manager = true, float framesPerSecond = 60.f) : tw(12345, framesPerSecond) {
    std::vector<Vec3> at;
    for (int i = 0; i < zombies; ++i)
      at.push_back({-3.f + 3.f * static_cast<float>(i), 0.f, 10.f + 3.f * static_cast<float>(i)});
    enemies = BuildZombieLevel(tw, at, manager);
    fps = w.FindFirst<FPS_Player_Controller>();
    EXPECT_NE(fps, nullptr);
    EXPECT_TRUE(fps && fps->initialized);
  }

  // The texts of the pickup messages on the HUD now.
  std::vector<std::string> Messages() const {
    // Lines come in child order, which lets tests use front() for the oldest message and back()
    // for the newest. Children without a text are skipped.
    std::vector<std::string> out;
    for (Entity* m : fps->PickUpMessagesRoot->Children())
      if (auto* t = m->GetInChildren<UiText>()) out.push_back(t->text);
    return out;
  }
  // Bursts are recognised by sharing the particle's name, so this is the number in the world now,
  // not a tally of hits.
  int BloodBursts() const {
    int n = 0;
    for (const auto& e : w.Entities())
      if (e->Name() == fps->bloodParticle.Name()) ++n;
    return n;
  }
  std::string TypedLine() const { return fps->Messenger->entity().Get<UiText>()->text; }
  float HealthFill() const { return fps->CurrentHealthDisplay->fillAmount; }
  float DrainFill() const { return fps->AnimatedHealthDisplay->fillAmount; }
  // An entity that does not exist reads the same as one that is inactive itself or under an
  // inactive parent.
  bool Shown(const char* name) const {
    Entity* e = w.FindByName(name);
    return e && e->ActiveInHierarchy();
  }
  // The damage far exceeds what a zombie survives, but the kill target falls only as frames run,
  // so callers must step the world before reading the count.
  void Kill(game::Enemy& e) { e.entity().GetInChildren<game::DamageTaker>()->TakeDamage(1000.f, false); }
};

bool Contains(const std::vector<std::string>& lines, const std::string& s) {
  return std::find(lines.begin(), lines.end(), s) != lines.end();
}

// Gold is written straight into the field, and the display is read only after a frame, because the
// HUD is refreshed by the player's loop.
TEST(Health, TheKillTargetIsTheEnemyCountAndTheHudShowsTheCounts) {
  Level level(3);
  FPS_Player_Controller& p = *level.fps;
  EXPECT_EQ(p.ZombiesToKill, 3);
  EXPECT_FALSE(p.isTown);
  p.currentGold = 42;
  level.tw.RunFrame();
  EXPECT_EQ(p.ZombieDisplay->text, "3");
  EXPECT_EQ(p.GoldDisplay->text, "42");
  EXPECT_EQ(p.AmmoDisplay->text, std::to_string(p.currentAmmo) + "/" + std::to_string(p.maxAmmo));
  EXPECT_FLOAT_EQ(level.HealthFill(), 1.f);
  EXPECT_FLOAT_EQ(level.DrainFill(), 1.f);
  // The manager's intro is being typed from the start.
  level.tw.RunSeconds(1.0);
  const std::string typed = level.TypedLine();
  EXPECT_FALSE(typed.empty());
  // rfind from position 0 succeeds only if the typed text is a prefix of the intro. An empty
  // string would pass as well, hence the check before it.
  EXPECT_EQ(p.dungeonManager->DungeonIntro.rfind(typed, 0), 0u) << typed;
}

// Two kills take the count from 0 to -2, which would win in an ordinary level. Here neither that
// nor the exit does, though kills are still tallied and announced.
TEST(Health, ALevelWithoutEnemiesIsATownThatNeitherKillsNorTheExitWin) {
  Level level(0);
  FPS_Player_Controller& p = *level.fps;
  level.tw.RunFrame();
  EXPECT_TRUE(p.isTown);
  EXPECT_EQ(p.ZombieDisplay->text, "0");
  p.DeductZombie();
  p.DeductZombie();
  p.ExitFound();
  level.tw.RunSeconds(0.5);
  EXPECT_FALSE(p.hasWon);
  EXPECT_FALSE(level.Shown("Victory"));
  EXPECT_EQ(p.ZombiesToKill, -2);
  EXPECT_EQ(p.zombiesKilled, 2);
  EXPECT_EQ(p.ZombieDisplay->text, "-2");
  const auto messages = level.Messages();
  ASSERT_EQ(messages.size(), 2u);
  for (const auto& m : messages) EXPECT_TRUE(Contains(p.DeadZombieLines, m)) << m;
  EXPECT_TRUE(level.tw.HasLine("Set foundExit to TRUE"));
}

// The town flag is set by the zero and not cleared by the later 5, so the exit cannot win even
// though the count is positive again.
TEST(Health, SetZombiesToKillWithZeroMakesATownForGood) {
  Level level(2);
  FPS_Player_Controller& p = *level.fps;
  p.SetZombiesToKill(0);
  p.SetZombiesToKill(5);
  EXPECT_EQ(p.ZombiesToKill, 5);
  EXPECT_TRUE(p.isTown);
  p.ExitFound();
  level.tw.RunSeconds(0.2);
  EXPECT_FALSE(p.hasWon);
}

// Accepted hits take the health from 100 to 85 to 70. A refused hit must leave health, blood and
// messages alike untouched, so all three are compared at each step.
TEST(Health, HitsInsideTheWindowAreIgnoredEntirely) {
  Level level(1);
  FPS_Player_Controller& p = *level.fps;
  // 0.1 s apart: only the first lands; the fourth, 0.35 s after the first, lands again.
  struct Step {
    double after;  // seconds since the first hit
    int health;
    int bursts, messages;
  };
  const Step steps[] = {{0.0, 85, 1, 1}, {0.1, 85, 1, 1}, {0.2, 85, 1, 1}, {0.35, 70, 2, 2}};
  const double start = level.w.Now();
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.after << " s");
    while (level.w.Now() < start + s.after - 1e-6) level.tw.RunFrame();
    p.TakeDamage(15);
    EXPECT_EQ(p.currentHealth, s.health);
    EXPECT_EQ(level.BloodBursts(), s.bursts);
    EXPECT_EQ(static_cast<int>(level.Messages().size()), s.messages);
    // True at every step: a refused hit means the window is still open, and an accepted one has
    // just opened it.
    EXPECT_TRUE(p.recentlyHit);
  }
  EXPECT_EQ(level.Messages().front(), "You got hit!");
  // The hit overlay plays and the hit sound sounds.
  level.tw.RunFrame();
  EXPECT_EQ(p.BloodDisplay->CurrentState(), "Hit");
  EXPECT_GE(p.thisAudioSource->VoiceCount(), 1);
  // The state name alone would not prove that anything is visible, so the overlay image's alpha is
  // checked too.
  EXPECT_GT(p.BloodDisplay->entity().Children().front()->Get<UiImage>()->color.a, 0.f);
}

TEST(Health, EachAcceptedHitBurstsBloodAtThePlayerFacingUp) {
  Level level(1);
  FPS_Player_Controller& p = *level.fps;
  // Turned and moved off the spawn point, so neither the world's facing nor its origin pass.
  p.entity().SetPosition({2.f, 0.5f, -3.f});
  p.entity().SetRotation(Euler(0.f, 70.f, 0.f));
  for (const int damage : {10, 200}) {  // a plain hit and a lethal one
    SCOPED_TRACE(damage);
    // No frame runs between the two hits, so the window has to be closed by hand or the second
    // would be ignored.
    p.recentlyHit = false;
    const size_t before = static_cast<size_t>(level.BloodBursts());
    p.TakeDamage(damage);
    std::vector<Entity*> bursts;
    for (const auto& e : level.w.Entities())
      if (e->Name() == p.bloodParticle.Name()) bursts.push_back(e.get());
    ASSERT_EQ(bursts.size(), before + 1);
    // Taking the last match as the new burst relies on the world listing entities in creation
    // order.
    const Entity& burst = *bursts.back();
    EXPECT_LT(Distance(burst.Position(), p.entity().Position()), 1e-4f);
    EXPECT_GT(glm::dot(burst.Forward(), kUp), 0.9999f);
  }
}

// Health goes from 10 to -5 without being clamped, and the custom message, the overlay and the
// sound are all left out for a lethal hit. Death itself waits for tempHealth, the draining bar.
TEST(Health, ALethalHitBurstsBloodAloneAndTheGameEndsWhenTheBarHasDrained) {
  Level level(1);
  FPS_Player_Controller& p = *level.fps;
  p.currentHealth = 10;
  p.tempHealth = 10.f;
  p.TakeDamageMessage(15, "custom");
  EXPECT_EQ(p.currentHealth, -5);
  EXPECT_EQ(level.BloodBursts(), 1);
  EXPECT_TRUE(level.Messages().empty());
  level.tw.RunFrame();
  EXPECT_NE(p.BloodDisplay->CurrentState(), "Hit");
  EXPECT_EQ(p.thisAudioSource->VoiceCount(), 0);

  // The bar runs down at 12 a second; meanwhile the player walks, and the panel opens in
  // the frame in which it reaches 0.
  Script(level.w, "frame 1 axis Vertical 1\n");
  const Vec3 from = p.entity().Position();
  // Starts at 1 for the frame already run above. Draining 10 points at 12 a second takes about
  // 0.83 s, or 50 frames at 60 fps. The cap of 120 ends the loop if the bar never empties, and the
  // assertion after it then fails.
  int frames = 1;
  while (p.isAlive && frames < 120) {
    const float before = p.tempHealth;
    level.tw.RunFrame();
    ++frames;
    // The frame of death is left out, since its step may carry the bar below 0 and it opens the
    // panel.
    if (p.isAlive) {
      EXPECT_GT(p.tempHealth, 0.f);
      EXPECT_NEAR(before - p.tempHealth, 12.f * level.tw.frameTime, 1e-4f);
      EXPECT_FALSE(level.Shown("GameOver"));
    }
  }
  ASSERT_FALSE(p.isAlive);
  EXPECT_LE(p.tempHealth, 0.f);
  EXPECT_NEAR(frames * level.tw.frameTime, 10.f / 12.f, 2.f * level.tw.frameTime);
  EXPECT_GT(glm::length(Flat(p.entity().Position() - from)), 3.f) << "walked while the bar drained";
  EXPECT_TRUE(level.Shown("GameOver"));
  EXPECT_FALSE(level.Shown("PauseMenu"));
  EXPECT_TRUE(level.w.Service<Input>().CursorVisible());
  EXPECT_FALSE(level.w.Service<Input>().CursorLocked());
  EXPECT_TRUE(p.eventSystem->firstSelected == p.RestartButton);
  EXPECT_EQ(p.KillsG->text, "0");
  // Long enough for the typing to finish: Contains compares whole lines, so a half-typed one would
  // not match.
  level.tw.RunSeconds(3.5);
  EXPECT_TRUE(Contains(p.GameOverLines, level.TypedLine())) << level.TypedLine();
}

// The hit leaves a health of 60, and the potion's 50 is capped at 100 rather than giving 110. With
// the health now above the bar at about 88, draining stops, leaving fills of 1 and about 0.88.
TEST(Health, AHealthPickupRaisesTheBarAboveTheDrainingBarWhichStaysPut) {
  Level level(1);
  FPS_Player_Controller& p = *level.fps;
  p.TakeDamage(40);
  level.tw.RunSeconds(1.0);  // drained 12 of the 40
  const float drained = p.tempHealth;
  EXPECT_NEAR(drained, 100.f - 12.f, 0.3f);
  p.PickUpItem(game::Pickup::PickupType::HealthPotion, 50, "");
  EXPECT_EQ(p.currentHealth, 100);
  level.tw.RunSeconds(0.5);
  EXPECT_FLOAT_EQ(p.tempHealth, drained) << "never rises";
  EXPECT_FLOAT_EQ(level.HealthFill(), 1.f);
  EXPECT_FLOAT_EQ(level.DrainFill(), drained / 100.f);
  EXPECT_GT(level.HealthFill(), level.DrainFill());
}

// Death follows the bar, not the health, which is set to 1 in both cases. At 10 fps the bar goes
// from 1.1 to -0.1 in a single step and the player dies; at 60 fps it stops at 0.9.
TEST(Health, ALongFrameCanDrainTheLastPointsAtOnce) {
  struct Case {
    float framesPerSecond;
    bool dies;
  };
  // 1.1 above a health of 1: a tenth of a second drains 1.2, a sixtieth 0.2.
  for (const Case c : {Case{10.f, true}, Case{60.f, false}}) {
    SCOPED_TRACE(c.framesPerSecond);
    Level level(1, true, c.framesPerSecond);
    FPS_Player_Controller& p = *level.fps;
    p.currentHealth = 1;
    p.tempHealth = 1.1f;
    level.tw.RunFrame();
    EXPECT_EQ(!p.isAlive, c.dies);
    // At a short frame the bar stops one step below the health, above 0.
    if (!c.dies) {
      EXPECT_NEAR(p.tempHealth, 1.1f - 0.2f, 1e-5f);
    }
    EXPECT_EQ(level.Shown("GameOver"), c.dies);
  }
}

TEST(Health, TheLastKillWinsInItsOwnFrameAndTheStatisticsAreShown) {
  Level level(2);
  FPS_Player_Controller& p = *level.fps;
  p.currentGold = 7;
  p.secretsFound = 1;
  level.Kill(*level.enemies[0]);
  level.tw.RunSeconds(1.0);
  EXPECT_EQ(p.ZombiesToKill, 1);
  EXPECT_FALSE(p.hasWon);
  level.Kill(*level.enemies[1]);
  float minutes = 0.f;
  for (int i = 0; i < 30 && p.ZombiesToKill > 0; ++i) {
    // Worked out before each frame, so the value kept belongs to the winning frame. That frame
    // still adds its own time before the total is turned from seconds into minutes.
    minutes = (p.timeToFinish + level.tw.frameTime) / 60.f;
    level.tw.RunFrame();
  }
  ASSERT_EQ(p.ZombiesToKill, 0);
  EXPECT_TRUE(p.hasWon) << "in the frame of the kill";
  EXPECT_NEAR(p.timeToFinish, minutes, 1e-5f);
  EXPECT_TRUE(level.Shown("Victory"));
  EXPECT_FALSE(level.Shown("GameOver"));
  EXPECT_EQ(p.TimeV->text, FPS_Player_Controller::FormatMinutes(minutes));
  EXPECT_EQ(p.KillsV->text, "2");
  EXPECT_EQ(p.GoldV->text, "7");
  EXPECT_EQ(p.SecretsV->text, "1");
  EXPECT_TRUE(p.eventSystem->firstSelected == p.RestartWinButton);
  EXPECT_TRUE(level.w.Service<Input>().CursorVisible());
  EXPECT_FALSE(p.isPaused);
  // From now on the HUD stands still.
  p.currentGold = 99;
  level.tw.RunSeconds(3.5);
  EXPECT_EQ(p.GoldDisplay->text, "7");
  EXPECT_TRUE(Contains(p.CompletionLines, level.TypedLine())) << level.TypedLine();
}

// Unlike 0, a negative target does not make the level a town, so the next frame counts it as won.
TEST(Health, ACountBelowZeroWinsToo) {
  Level level(1);
  FPS_Player_Controller& p = *level.fps;
  p.SetZombiesToKill(-1);
  level.tw.RunFrame();
  EXPECT_TRUE(p.hasWon);
}

TEST(Health, TheExitWinsWithEnemiesLeftAndAnEmptyListGivesTheFixedLine) {
  Level level(2);
  FPS_Player_Controller& p = *level.fps;
  // Cleared before the win, because the line is chosen when the level ends. The enemy count stays
  // at 2, which shows that the exit alone decided it.
  p.CompletionLines.clear();
  p.ExitFound();
  level.tw.RunFrame();
  EXPECT_TRUE(p.hasWon);
  EXPECT_EQ(p.ZombiesToKill, 2);
  level.tw.RunSeconds(3.5);
  EXPECT_EQ(level.TypedLine(), "YOU KILLED ALL THE ZOMBIES. GOOD JOB!!!");
}

TEST(Health, EmptyLineListsGiveTheFixedLines) {
  Level level(1);
  FPS_Player_Controller& p = *level.fps;
  p.DeadZombieLines.clear();
  p.GameOverLines.clear();
  p.DeductZombie();
  EXPECT_EQ(level.Messages().back(), "Another one bites the dust");
  // The kill above brought the count to 0, and the next frame would have been a victory. Raising
  // it again lets that frame test the death instead.
  p.SetZombiesToKill(3);
  p.tempHealth = 0.f;
  p.currentHealth = 0;
  level.tw.RunFrame();
  EXPECT_FALSE(p.isAlive);
  level.tw.RunSeconds(3.5);
  EXPECT_EQ(level.TypedLine(), "YOU DIED? COME ON MAN, TRY AGAIN!!!");
}

TEST(Health, TheLevelTimeShowsInMinutesWithTwoDigitsEachSide) {
  struct Case {
    float seconds;
    const char* shown;
  };
  // The digits after the point are hundredths of a minute, not seconds: 150 s is 2.5 minutes and
  // shows as 02.50. Two digits before the point are a minimum, as 100.00 shows.
  const Case cases[] = {{30.f, "00.50"}, {150.f, "02.50"}, {600.f, "10.00"}, {6000.f, "100.00"}, {0.f, "00.00"}};
  Level level(1);
  FPS_Player_Controller& p = *level.fps;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    for (const bool win : {true, false}) {
      // Set again for each panel because UpdateStats overwrites the seconds with minutes. A second
      // call without this would divide 150 down to 2.5 and then to about 0.04.
      p.timeToFinish = c.seconds;
      p.UpdateStats(win);
      EXPECT_EQ((win ? p.TimeV : p.TimeG)->text, c.shown);
      EXPECT_FLOAT_EQ(p.timeToFinish, c.seconds / 60.f);
    }
  }
}

TEST(Health, PauseAfterDeathTogglesTheCursorButNeverOpensThePauseMenu) {
  Level level(1);
  FPS_Player_Controller& p = *level.fps;
  p.tempHealth = 0.f;
  p.currentHealth = 0;
  level.tw.RunFrame();
  ASSERT_FALSE(p.isAlive);
  Input& input = level.w.Service<Input>();
  // Death has already shown the cursor, so the first Escape hides it and the second, two frames
  // later, brings it back.
  Script(level.w, "frame 1 key Escape\nframe 3 key Escape\n");
  level.tw.RunFrame();
  EXPECT_FALSE(input.CursorVisible());
  EXPECT_TRUE(input.CursorLocked());
  EXPECT_TRUE(level.Shown("GameOver"));
  EXPECT_FALSE(level.Shown("PauseMenu"));
  level.tw.RunFrames(2);
  EXPECT_TRUE(input.CursorVisible());
  EXPECT_FALSE(input.CursorLocked());
  EXPECT_TRUE(level.Shown("GameOver"));
  // PauseMenuPanel and PauseMenu are different entities: the second Escape leaves the first active
  // while the other stays hidden.
  EXPECT_TRUE(level.Shown("PauseMenuPanel"));
  EXPECT_FALSE(level.Shown("PauseMenu"));
  EXPECT_FALSE(p.isPaused);
  // The enemies go on around the dead player.
  EXPECT_FALSE(level.enemies[0]->IsPaused());
}

TEST(Health, WhilePausedTheLoopStandsStillButHitsAndKillsStillCount) {
  Level level(2);
  FPS_Player_Controller& p = *level.fps;
  p.HandlePause();
  ASSERT_TRUE(p.isPaused);
  const float before = p.timeToFinish;
  p.TakeDamage(20);
  p.DeductZombie();
  level.tw.RunSeconds(1.0);
  EXPECT_EQ(p.currentHealth, 80);
  EXPECT_FLOAT_EQ(p.tempHealth, 100.f) << "the bar does not drain";
  // A full second is well past the window, which had closed by 0.35 s in unpaused play.
  EXPECT_TRUE(p.recentlyHit) << "the hit window does not count down";
  EXPECT_EQ(p.ZombieDisplay->text, "2") << "the HUD stands still";
  EXPECT_NEAR(p.timeToFinish - before, 1.f, 0.02f) << "the level time goes on";
  // This second kill brings the target to 0 while paused. The win is only held back, and comes in
  // the first frame after HandlePause is called again to resume.
  p.DeductZombie();
  level.tw.RunFrame();
  EXPECT_FALSE(p.hasWon) << "no win test while paused";
  p.HandlePause();
  level.tw.RunFrame();
  EXPECT_TRUE(p.hasWon);
}

}  // namespace
