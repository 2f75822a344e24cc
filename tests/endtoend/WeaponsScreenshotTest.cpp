// Reads the screenshots of the player firing in the first level: the shotgun with its
// muzzle flash at the first shot, the zombie burst into gibs by the shotgun before any
// launcher is armed, and the rocket launcher in view after two switches.
#include <gtest/gtest.h>

#include <string>

#include "platform/math/MathUtil.h"
#include "tests/endtoend/ScreenshotImage.h"

using namespace platform;

namespace {

using shots::Image;

// Pixels that `pick` picks in [x0, x1) x [y0, y1).
template <class Pick>
int Count(const Image& a, int x0, int y0, int x1, int y1, Pick pick) {
  return a.Find(pick, x0, y0, x1, y1).count;
}

bool Flame(Vec3 c) { return c.r > 0.8f && c.g > 0.4f && c.g < 0.75f && c.b < 0.35f; }
bool Blood(Vec3 c) { return c.r > 0.3f && c.g < 0.12f && c.b < 0.12f; }
bool Barrel(Vec3 c) { return c.r < 0.2f && c.g < 0.2f && c.b < 0.2f; }
bool Olive(Vec3 c) { return c.g > 0.25f && c.r > 0.2f && c.b < 0.25f && c.g > c.b * 1.5f; }

std::string Png(const char* name) { return shots::Png("DS_WEAPONS_PNG_DIR", name); }

TEST(WeaponsScreenshot, FirstShotShowsTheShotgunAndItsMuzzleFlash) {
  Image a;
  ASSERT_TRUE(a.Load(Png("weapons_flash.png")));
  // The barrels' dark ends in the lower right, the flash at their tip near the centre.
  EXPECT_GT(Count(a, a.w / 2, a.h * 3 / 4, a.w, a.h, Barrel), 2000);
  EXPECT_GT(Count(a, a.w / 2, a.h / 2, a.w * 3 / 4, a.h * 3 / 4, Flame), 300);
}

TEST(WeaponsScreenshot, TheShotgunBurstsTheZombieBeforeAnyLauncherIsArmed) {
  Image a;
  ASSERT_TRUE(a.Load(Png("weapons_kill.png")));
  EXPECT_GT(Count(a, 0, 0, a.w, a.h, Blood), 5000);
}

TEST(WeaponsScreenshot, TwoSwitchesLaterTheRocketLauncherIsShownInsteadOfTheShotgun) {
  Image a;
  ASSERT_TRUE(a.Load(Png("weapons_rocket.png")));
  EXPECT_GT(Count(a, a.w / 2, a.h / 2, a.w, a.h, Olive), 20000);
}

}  // namespace
