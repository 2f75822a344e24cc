// Reads the screenshots of the walk along the hall's south wall: the row of pickups lying
// ahead (gold, a potion, the guns), and the HUD's gold flash over the whole view as the
// gold is taken, against the same walls once the flashes have faded.
#include <gtest/gtest.h>

#include <string>

#include "platform/math/MathUtil.h"
#include "tests/endtoend/ScreenshotImage.h"

using namespace platform;

namespace {

using shots::Image;

bool Gold(Vec3 c) { return c.r > 0.7f && c.g > 0.5f && c.g < 0.85f && c.b < 0.3f; }
bool Potion(Vec3 c) { return c.r > 0.5f && c.g < 0.2f && c.b < 0.2f; }
bool Black(Vec3 c) { return c.r < 0.08f && c.g < 0.08f && c.b < 0.08f; }

std::string Png(const char* name) { return shots::Png("DS_PICKUP_PNG_DIR", name); }

TEST(PickupScreenshot, TheRowOfPickupsLiesAheadOnTheFloor) {
  Image a;
  ASSERT_TRUE(a.Load(Png("pickups_row.png")));
  // Below the horizon: the gold and the red potion.
  EXPECT_GT(a.Find(Gold, 0, a.h / 2, a.w, a.h).count, 150);
  EXPECT_GT(a.Find(Potion, 0, a.h / 2, a.w, a.h).count, 60);
  // The unlit ceiling is black while nothing flashes.
  EXPECT_GT(a.Find(Black, 0, 0, a.w, a.h / 8).count, a.w * a.h / 16);
}

// Mean of red and blue over the upper half, where the walls fill the view in both.
Vec3 UpperMean(const Image& a) {
  Vec3 sum(0.f);
  for (int y = 0; y < a.h / 2; ++y)
    for (int x = 0; x < a.w; ++x) sum += a.At(x, y);
  return sum / static_cast<float>(a.w * (a.h / 2));
}

TEST(PickupScreenshot, TakingTheGoldTintsTheWholeViewGold) {
  Image after, flash;
  ASSERT_TRUE(after.Load(Png("pickups_after.png")));
  ASSERT_TRUE(flash.Load(Png("pickups_flash.png")));
  const Vec3 b = UpperMean(after), f = UpperMean(flash);
  EXPECT_GT(f.r - f.b, b.r - b.b + 0.1f) << "yellow, not white";
}

}  // namespace
