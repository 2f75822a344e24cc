// Reads the screenshots of the first level. Standing still, the message line shows the
// level's three-line intro; after falling through the pit the player is back at the
// spawn point and the one-line notice is being typed in its place. Walking up to the corpse heap, the gibs fly.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/GameScenes.h"
#include "platform/core/TestWorld.h"
#include "platform/ui/UiRect.h"
#include "tests/endtoend/ScreenshotImage.h"

using namespace platform;

namespace {

using shots::Image;

// Pixels in the rectangle close to the message line's pale text colour.
int TextPixels(const Image& img, Rect r) {
  return img.Find([](Vec3 c) { return c.r > 0.7f && c.g > 0.65f && c.b > 0.5f; }, static_cast<int>(r.min.x),
                  static_cast<int>(r.min.y), static_cast<int>(r.max.x), static_cast<int>(r.max.y))
      .count;
}

// Share of the pixels in the rectangle that are the zombies' green, lit or in shadow.
double GreenShare(const Image& img, Rect r) {
  const int x0 = std::max(static_cast<int>(r.min.x), 0), y0 = std::max(static_cast<int>(r.min.y), 0);
  const int x1 = std::min(static_cast<int>(r.max.x), img.w), y1 = std::min(static_cast<int>(r.max.y), img.h);
  const int all = std::max(x1 - x0, 0) * std::max(y1 - y0, 0);
  const int green =
      img.Find([](Vec3 c) { return c.g > 0.08f && c.g > c.r * 1.15f && c.g > c.b * 1.4f; }, x0, y0, x1, y1).count;
  return all ? static_cast<double>(green) / all : 0.0;
}


Rect MessageRect(Vec2 screen) {
  TestWorld tw;
  content::BuildPlayerScene(tw.world);
  Entity* line = tw.world.FindByName("Message Line");
  EXPECT_NE(line, nullptr);
  return line ? line->Get<UiRect>()->ScreenRect(screen) : Rect{};
}

}  // namespace

std::string Png(const char* name) { return shots::Png("DS_LEVEL_PNG_DIR", name); }

TEST(LevelScreenshot, FallingOutPutsThePlayerBackWithTheTypedNotice) {
  const std::string still = Png("level_still.png");
  const std::string fall = Png("level_fall.png");
  Image a, b;
  ASSERT_TRUE(a.Load(still.c_str())) << still;
  ASSERT_TRUE(b.Load(fall.c_str())) << fall;
  ASSERT_EQ(a.w, b.w);
  // The level is drawn and lit: not a blank frame.
  EXPECT_GT(a.MeanLuma(), 0.05);
  EXPECT_GT(b.MeanLuma(), 0.05);
  const Rect r = MessageRect(Vec2(static_cast<float>(a.w), static_cast<float>(a.h)));
  // The intro's third line sits in the lower part of the line's rectangle; a single line
  // is centred above it.
  Rect lower = r;
  lower.min.y = r.min.y + r.Height() * 0.62f;
  EXPECT_GT(TextPixels(a, lower), 150) << "the intro's last line while standing still";
  EXPECT_LT(TextPixels(b, lower), 20) << "the notice has replaced the intro";
  EXPECT_GT(TextPixels(b, r), 150) << "the notice is being typed after the fall";
}

TEST(LevelScreenshot, TheZombieStrikingThePlayerFillsTheMiddleOfTheView) {
  Image still, strike, ledge;
  ASSERT_TRUE(still.Load(Png("level_still.png").c_str()));
  ASSERT_TRUE(strike.Load(Png("level_strike.png").c_str()));
  ASSERT_TRUE(ledge.Load(Png("level_ledge.png").c_str()));
  const auto middle = [](const Image& i) {
    return Rect{Vec2(static_cast<float>(i.w) / 3.f, static_cast<float>(i.h) / 3.f),
                Vec2(static_cast<float>(i.w) * 2.f / 3.f, static_cast<float>(i.h))};
  };
  EXPECT_LT(GreenShare(still, middle(still)), 0.01) << "no zombie in view in the hall";
  EXPECT_GT(GreenShare(strike, middle(strike)), 0.25) << "the zombie stands right in front";
  EXPECT_GT(ledge.MeanLuma(), 0.05);
}

TEST(LevelScreenshot, TheGibsBurstUpOutOfTheCorpseHeap) {
  Image before, burst;
  ASSERT_TRUE(before.Load(Png("level_gibs_before.png").c_str()));
  ASSERT_TRUE(burst.Load(Png("level_gibs.png").c_str()));
  // The air above the heap, left of the middle: wall and lamp light until the parts fly.
  const auto above = [](const Image& i) {
    return Rect{Vec2(0.f, static_cast<float>(i.h) * 0.2f),
                Vec2(static_cast<float>(i.w) * 0.5f, static_cast<float>(i.h) * 0.65f)};
  };
  const double quiet = GreenShare(before, above(before));
  const double flying = GreenShare(burst, above(burst));
  EXPECT_LT(quiet, 0.005) << "nothing green in the air before the burst";
  EXPECT_GT(flying, 0.015) << "head and arms in the air";
  EXPECT_GT(burst.MeanLuma(), 0.05);
}
