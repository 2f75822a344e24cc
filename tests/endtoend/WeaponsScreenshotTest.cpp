// Reads the screenshots of the player firing in the first level: the shotgun with its
// muzzle flash at the first shot, the zombie burst into gibs by the shotgun before any
// launcher is armed, and the rocket launcher in view after two switches.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "platform/math/MathUtil.h"

using namespace platform;

namespace {

struct Image {
  int w = 0, h = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> px{nullptr, stbi_image_free};
  bool Load(const std::string& path) {
    int channels = 0;
    px.reset(stbi_load(path.c_str(), &w, &h, &channels, 3));
    return px != nullptr;
  }
  Vec3 At(int x, int y) const {
    const unsigned char* p = px.get() + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
    return Vec3(p[0], p[1], p[2]) / 255.f;
  }
  int Count(int x0, int y0, int x1, int y1, const std::function<bool(Vec3)>& pick) const {
    int n = 0;
    for (int y = y0; y < y1 && y < h; ++y)
      for (int x = x0; x < x1 && x < w; ++x) n += pick(At(x, y));
    return n;
  }
};

bool Flame(Vec3 c) { return c.r > 0.8f && c.g > 0.4f && c.g < 0.75f && c.b < 0.35f; }
bool Blood(Vec3 c) { return c.r > 0.3f && c.g < 0.12f && c.b < 0.12f; }
bool Barrel(Vec3 c) { return c.r < 0.2f && c.g < 0.2f && c.b < 0.2f; }
bool Olive(Vec3 c) { return c.g > 0.25f && c.r > 0.2f && c.b < 0.25f && c.g > c.b * 1.5f; }

std::string Png(const char* name) {
  const char* dir = std::getenv("DS_WEAPONS_PNG_DIR");
  EXPECT_NE(dir, nullptr) << "DS_WEAPONS_PNG_DIR names the screenshots' folder";
  return std::string(dir ? dir : ".") + "/" + name;
}

TEST(WeaponsScreenshot, FirstShotShowsTheShotgunAndItsMuzzleFlash) {
  Image a;
  ASSERT_TRUE(a.Load(Png("weapons_flash.png")));
  // The barrels' dark ends in the lower right, the flash at their tip near the centre.
  EXPECT_GT(a.Count(a.w / 2, a.h * 3 / 4, a.w, a.h, Barrel), 2000);
  EXPECT_GT(a.Count(a.w / 2, a.h / 2, a.w * 3 / 4, a.h * 3 / 4, Flame), 300);
}

TEST(WeaponsScreenshot, TheShotgunBurstsTheZombieBeforeAnyLauncherIsArmed) {
  Image a;
  ASSERT_TRUE(a.Load(Png("weapons_kill.png")));
  EXPECT_GT(a.Count(0, 0, a.w, a.h, Blood), 5000);
}

TEST(WeaponsScreenshot, TwoSwitchesLaterTheRocketLauncherIsShownInsteadOfTheShotgun) {
  Image a;
  ASSERT_TRUE(a.Load(Png("weapons_rocket.png")));
  EXPECT_GT(a.Count(a.w / 2, a.h / 2, a.w, a.h, Olive), 20000);
}

}  // namespace
