// Reads the two screenshots of the first level. Standing still, the message line is
// empty; after falling through the pit the player is back at the spawn point and the
// notice is being typed on the message line.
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

TEST(LevelScreenshot, FallingOutPutsThePlayerBackWithTheTypedNotice) {
  const char* dir = std::getenv("DS_LEVEL_PNG_DIR");
  ASSERT_NE(dir, nullptr) << "DS_LEVEL_PNG_DIR names the screenshots' folder";
  const std::string still = std::string(dir) + "/level_still.png";
  const std::string fall = std::string(dir) + "/level_fall.png";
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
