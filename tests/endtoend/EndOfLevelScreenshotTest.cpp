// Reads the end-of-level screenshots of the first level: the HUD while playing, a kill
// message rising from the middle, the pause panel, and the game-over and victory panels
// with their statistics. Where each widget sits comes from the player scene itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/GameScenes.h"
#include "platform/core/TestWorld.h"
#include "platform/core/World.h"
#include "platform/ui/UiRect.h"
#include "tests/endtoend/ScreenshotImage.h"

using namespace platform;

namespace {

using shots::Image;

std::string Png(const char* name) { return shots::Png("DS_ENDLEVEL_PNG_DIR", name); }

// The widget's rectangle on a screen of the picture's size, also while it is switched off.
Rect RectOf(const Image& img, const std::string& name) {
  TestWorld tw;
  content::BuildPlayerScene(tw.world);
  for (const auto& e : tw.world.Entities())
    if (e->Name() == name)
      if (const UiRect* r = e->Get<UiRect>()) return r->ScreenRect(Vec2(static_cast<float>(img.w), static_cast<float>(img.h)));
  ADD_FAILURE() << "no widget " << name;
  return Rect{};
}

template <class Pick>
int Count(const Image& img, Rect r, Pick pick) {
  return img
      .Find(pick, static_cast<int>(r.min.x), static_cast<int>(r.min.y), static_cast<int>(r.max.x),
            static_cast<int>(r.max.y))
      .count;
}

double Area(Rect r) { return static_cast<double>(r.Width()) * r.Height(); }

float Luma(Vec3 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Pale pixels with a much darker pixel two to their right: the strokes of text, not the
// smooth light of the flashlight on a wall.
int TextEdges(const Image& img, Rect r) {
  int n = 0;
  for (int y = std::max(static_cast<int>(r.min.y), 0); y < std::min(static_cast<int>(r.max.y), img.h); ++y)
    for (int x = std::max(static_cast<int>(r.min.x), 0); x < std::min(static_cast<int>(r.max.x), img.w - 2); ++x) {
      const Vec3 c = img.At(x, y);
      if (c.r > 0.7f && c.g > 0.65f && Luma(c) - Luma(img.At(x + 2, y)) > 0.25f) ++n;
    }
  return n;
}

bool HealthRed(Vec3 c) { return c.r > 0.6f && c.g < 0.15f && c.b < 0.15f; }
bool PaleText(Vec3 c) { return c.r > 0.7f && c.g > 0.65f && c.b > 0.5f; }
bool TitleRed(Vec3 c) { return c.r > 0.7f && c.g < 0.3f && c.b < 0.25f; }
bool Golden(Vec3 c) { return c.r > 0.8f && c.g > 0.6f && c.g < 0.95f && c.b < 0.45f; }
bool Dark(Vec3 c) { return c.r < 0.15f && c.g < 0.15f && c.b < 0.15f; }

struct Shots {
  Image hud, kill, pause, gameOver, victory;
  bool Load() {
    return hud.Load(Png("endlevel_hud.png")) && kill.Load(Png("endlevel_kill_message.png")) &&
           pause.Load(Png("endlevel_pause.png")) && gameOver.Load(Png("endlevel_game_over.png")) &&
           victory.Load(Png("endlevel_victory.png"));
  }
};

TEST(EndOfLevelScreenshot, TheHudShowsAFullHealthBarAndItsCounters) {
  Shots s;
  ASSERT_TRUE(s.Load());
  const Rect bar = RectOf(s.hud, "Health Fill");
  EXPECT_GT(Count(s.hud, bar, HealthRed), 0.9 * Area(bar)) << "full health";
  for (const char* counter : {"Ammo Display", "Gold Display", "Zombie Display"}) {
    SCOPED_TRACE(counter);
    EXPECT_GT(Count(s.hud, RectOf(s.hud, counter), PaleText), 40);
  }
  // Nothing of the panels while playing.
  EXPECT_LT(TextEdges(s.hud, RectOf(s.hud, "PauseMenu Title")), 10);
}

TEST(EndOfLevelScreenshot, AKillShowsItsMessageAboveTheCrossHairs) {
  Shots s;
  ASSERT_TRUE(s.Load());
  // The message rises from its root: look in a band above it.
  Rect band = RectOf(s.kill, "Pick Up Messages");
  band.min.y -= 80.f;
  EXPECT_GT(TextEdges(s.kill, band), 60);
  EXPECT_LT(TextEdges(s.hud, band), 10) << "no message before any kill";
}

TEST(EndOfLevelScreenshot, EscapeShowsThePausePanelOverTheLevel) {
  Shots s;
  ASSERT_TRUE(s.Load());
  EXPECT_GT(Count(s.pause, RectOf(s.pause, "PauseMenu Title"), PaleText), 150);
  EXPECT_GT(Count(s.pause, RectOf(s.pause, "ResumeButton"), PaleText), 60);
  EXPECT_GT(TextEdges(s.pause, RectOf(s.pause, "PauseMenu Title")), 60);
  // The panel darkens the level behind it.
  const Rect panel = RectOf(s.pause, "PauseMenu");
  EXPECT_GT(Count(s.pause, panel, Dark), Count(s.hud, panel, Dark) + 0.3 * Area(panel));
}

TEST(EndOfLevelScreenshot, DeathShowsTheGameOverPanelWithItsStatistics) {
  Shots s;
  ASSERT_TRUE(s.Load());
  EXPECT_GT(Count(s.gameOver, RectOf(s.gameOver, "GameOver Title"), TitleRed), 150);
  for (const char* stat : {"TimeG", "KillsG", "GoldG", "SecretsG"}) {
    SCOPED_TRACE(stat);
    EXPECT_GT(Count(s.gameOver, RectOf(s.gameOver, stat), Golden), 30);
  }
  EXPECT_GT(Count(s.gameOver, RectOf(s.gameOver, "RestartButton"), PaleText), 60);
}

TEST(EndOfLevelScreenshot, KillingEveryEnemyShowsTheVictoryPanelWithItsStatistics) {
  Shots s;
  ASSERT_TRUE(s.Load());
  EXPECT_GT(Count(s.victory, RectOf(s.victory, "Victory Title"), Golden), 150);
  for (const char* stat : {"TimeV", "KillsV", "GoldV", "SecretsV"}) {
    SCOPED_TRACE(stat);
    EXPECT_GT(Count(s.victory, RectOf(s.victory, stat), Golden), 30);
  }
  EXPECT_GT(Count(s.victory, RectOf(s.victory, "RestartWinButton"), PaleText), 60);
  EXPECT_LT(Count(s.victory, RectOf(s.victory, "GameOver Title"), TitleRed), 20);
}

}  // namespace
