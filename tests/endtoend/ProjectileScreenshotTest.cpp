// Reads the screenshots of projectile-shot: a rocket's glowing nozzle with a long trail
// behind it, a blast that floods the view with fire and light, steel spikes on the wall.
#include <gtest/gtest.h>

#include <cmath>

#include <string>

#include "tests/endtoend/ScreenshotImage.h"

namespace {

using shots::Image;
using shots::Vec3;

// The nozzle's emissive glow: near-white to orange, with little blue.
bool Glow(Vec3 c) { return c.r > 0.95f && c.g > 0.6f && c.b < 0.35f; }
// Exhaust puffs over the dim wall: warm and clearly brighter in red than blue.
bool Exhaust(Vec3 c) { return c.r > 0.45f && c.r > c.b + 0.2f && c.g > c.b; }
// Fire and flash: bright yellow-orange.
bool Fire(Vec3 c) { return c.r > 0.85f && c.g > 0.55f && c.b < 0.6f; }
// Steel: neutral grey, unlike the warm stone around it.
bool Steel(Vec3 c) { return c.r > 0.4f && std::abs(c.r - c.g) < 0.03f && std::abs(c.g - c.b) < 0.03f; }

std::string Png(const char* name) { return shots::Png("DS_PROJECTILE_PNG_DIR", name); }

}  // namespace

TEST(ProjectileScreenshot, RocketGlowsWithATrailBehind) {
  Image img;
  ASSERT_TRUE(img.Load(Png("projectile_rocket.png")));
  const auto glow = img.Find(Glow);
  EXPECT_GT(glow.count, 100) << "the nozzle glows";
  const auto trail = img.Find(Exhaust);
  EXPECT_LT(trail.left, glow.left - img.w / 8) << "the trail reaches well behind the nozzle (it flies right)";
}

TEST(ProjectileScreenshot, ExplosionFloodsTheViewWithFire) {
  Image img;
  ASSERT_TRUE(img.Load(Png("projectile_explosion.png")));
  EXPECT_GT(img.Find(Fire).count, img.w * img.h / 10);
}

TEST(ProjectileScreenshot, SpikesShowOnTheWall) {
  Image img;
  ASSERT_TRUE(img.Load(Png("projectile_spikes.png")));
  EXPECT_GT(img.Find(Steel).count, 300);
}
