// Reads the screenshots of the first level. Standing still, the message line is
// empty; after falling through the pit the player is back at the spawn point and the
// notice is being typed on the message line. Walking up to the corpse heap, the gibs fly.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "content/GameScenes.h"
#include "platform/core/TestWorld.h"
#include "platform/ui/UiRect.h"

using namespace platform;

namespace {

struct Image {
  int w = 0, h = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> px{nullptr, stbi_image_free};
  bool Load(const char* path) {
    int channels = 0;
    px.reset(stbi_load(path, &w, &h, &channels, 3));
    return px != nullptr;
  }
  Vec3 At(int x, int y) const {
    const unsigned char* p = px.get() + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
    return Vec3(p[0], p[1], p[2]) / 255.f;
  }
  // Pixels in the rectangle close to the message line's pale text colour.
  int TextPixels(Rect r) const {
    int n = 0;
    for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y) && y < h; ++y)
      for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x) && x < w; ++x) {
        const Vec3 c = At(x, y);
        if (c.r > 0.7f && c.g > 0.65f && c.b > 0.5f) ++n;
      }
    return n;
  }
  // Share of the pixels in the rectangle that are the zombies' green, lit or in shadow.
  double GreenShare(Rect r) const {
    int n = 0, all = 0;
    for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y) && y < h; ++y)
      for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x) && x < w; ++x) {
        const Vec3 c = At(x, y);
        ++all;
        if (c.g > 0.08f && c.g > c.r * 1.15f && c.g > c.b * 1.4f) ++n;
      }
    return all ? static_cast<double>(n) / all : 0.0;
  }
  double MeanLuma() const {
    double sum = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Vec3 c = At(x, y);
        sum += 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
      }
    return sum / (static_cast<double>(w) * h);
  }
};

Rect MessageRect(Vec2 screen) {
  TestWorld tw;
  content::BuildPlayerScene(tw.world);
  Entity* line = tw.world.FindByName("Message Line");
  EXPECT_NE(line, nullptr);
  return line ? line->Get<UiRect>()->ScreenRect(screen) : Rect{};
}

}  // namespace

std::string Png(const char* name) {
  const char* dir = std::getenv("DS_LEVEL_PNG_DIR");
  EXPECT_NE(dir, nullptr) << "DS_LEVEL_PNG_DIR names the screenshots' folder";
  return std::string(dir ? dir : ".") + "/" + name;
}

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
  const int quiet = a.TextPixels(r);
  const int typed = b.TextPixels(r);
  EXPECT_LT(quiet, 20) << "nothing is typed while standing still";
  EXPECT_GT(typed, 150) << "the notice is being typed after the fall";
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
  EXPECT_LT(still.GreenShare(middle(still)), 0.01) << "no zombie in view in the hall";
  EXPECT_GT(strike.GreenShare(middle(strike)), 0.25) << "the zombie stands right in front";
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
  const double quiet = before.GreenShare(above(before));
  const double flying = burst.GreenShare(above(burst));
  EXPECT_LT(quiet, 0.005) << "nothing green in the air before the burst";
  EXPECT_GT(flying, 0.015) << "head and arms in the air";
  EXPECT_GT(burst.MeanLuma(), 0.05);
}
