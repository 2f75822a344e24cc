// Reads the screenshots of damage-shot: the spiked zombie lies flat on the floor, the
// zombie shot in the head stands on with blood spurting up above its stump, and a blast
// leaves a burst of blood where a zombie stood.
#include <gtest/gtest.h>

#include <string>

#include "tests/endtoend/ScreenshotImage.h"

namespace {

using shots::Image;
using shots::Vec3;

// Zombie skin, lit or shaded, alive or with dead eyes; the stone floor is never greener
// than it is red.
bool ZombieGreen(Vec3 c) { return c.g > 0.08f && c.g > c.r * 1.05f && c.g > c.b * 1.15f; }
bool Blood(Vec3 c) { return c.r > 0.25f && c.g < 0.12f && c.b < 0.12f; }

std::string Png(const char* name) { return shots::Png("DS_DAMAGE_PNG_DIR", name); }

}  // namespace

TEST(DamageScreenshot, SpikedZombieLiesOnTheFloor) {
  Image img;
  ASSERT_TRUE(img.Load(Png("damage_ragdoll.png")));
  const auto body = img.Find(ZombieGreen);
  const int green = body.count, top = body.top;
  EXPECT_GT(green, img.w * img.h / 200) << "the body is in view";
  // Standing, its head would reach well into the upper third; lying, nothing does.
  EXPECT_GT(top, img.h * 38 / 100) << "top of the body at row " << top;
  EXPECT_EQ(img.Find(Blood).count, 0) << "a spike kill spills nothing";
}

TEST(DamageScreenshot, HeadlessZombieSpurtsFromTheStump) {
  Image img;
  ASSERT_TRUE(img.Load(Png("damage_headless.png")));
  const auto body = img.Find(ZombieGreen), gush = img.Find(Blood);
  const int green = body.count, bodyTop = body.top, blood = gush.count, bloodTop = gush.top;
  EXPECT_GT(green, img.w * img.h / 100) << "standing in view";
  EXPECT_GT(blood, 300);
  EXPECT_LT(bloodTop + 40, bodyTop) << "the gush rises above the body";
}

TEST(DamageScreenshot, BlastBurstsTheZombieIntoBlood) {
  Image img;
  ASSERT_TRUE(img.Load(Png("damage_gibs.png")));
  EXPECT_EQ(img.Find(ZombieGreen).count, 0) << "the body's bones are gone";
  EXPECT_GT(img.Find(Blood).count, 2000) << "the blood explosion fills the middle";
}
