// Reads the pictures of the village and the dungeons: the village's grass and crypt
// ahead; the screen faded out as the entrance fires; after the walk into the crypt, a
// dungeon room with a trap tile's red plate and a doorway's dark opening, and none of the
// village left; in the crypt, the exit's glow ahead, and the victory panel at the exit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/GameScenes.h"
#include "platform/core/TestWorld.h"
#include "platform/core/World.h"
#include "platform/ui/UiRect.h"
#include "tests/endtoend/ScreenshotImage.h"

using shots::Image;
using platform::Vec3;

namespace {

std::string Png(const char* name) { return shots::Png("DS_DUNGEON_PNG_DIR", name); }

bool Grass(Vec3 c) { return c.g > 0.06f && c.g > c.r * 1.2f && c.g > c.b * 1.3f && c.g < 0.45f; }
bool TrapPlate(Vec3 c) { return c.r > 0.12f && c.r > c.g * 2.f && c.r > c.b * 2.5f; }
bool ExitGlow(Vec3 c) { return c.g > 0.5f && c.g > c.r * 1.6f && c.g > c.b * 1.3f; }
bool VillageSky(Vec3 c) { return c.b > 0.15f && c.b > c.r * 1.3f; }


// Where a widget of the player scene sits on a screen of the picture's size.
platform::Rect RectOf(const Image& img, const std::string& name) {
  platform::TestWorld tw;
  content::BuildPlayerScene(tw.world);
  for (const auto& e : tw.world.Entities())
    if (e->Name() == name)
      if (const auto* r = e->Get<platform::UiRect>())
        return r->ScreenRect(platform::Vec2(static_cast<float>(img.w), static_cast<float>(img.h)));
  ADD_FAILURE() << "no widget " << name;
  return platform::Rect{};
}

}  // namespace

TEST(DungeonScreenshot, TheVillageShowsGrassAndTheCryptAhead) {
  Image img;
  ASSERT_TRUE(img.Load(Png("dungeon_village.png")));
  // Grass fills much of the lower third, left and right of the path.
  const auto grass = img.Find(Grass, 0, img.h * 2 / 3, img.w, img.h);
  EXPECT_GT(grass.count, img.w * img.h / 30);
  EXPECT_LT(grass.left, img.w / 4);
  EXPECT_GT(grass.right, img.w * 3 / 4);
  // The crypt: bright stone in the middle of the picture, with the sky above it.
  const auto stone = img.Find([](Vec3 c) { return c.r > 0.45f && std::abs(c.r - c.b) < 0.15f; }, img.w / 3,
                              img.h / 4, img.w * 2 / 3, img.h * 2 / 3);
  EXPECT_GT(stone.count, img.w * img.h / 40);
  EXPECT_GT(img.Find(VillageSky, 0, 0, img.w, img.h / 8).count, img.w * img.h / 20);
}

TEST(DungeonScreenshot, AfterTheCryptADungeonRoomWithATrapAndADoorway) {
  Image img;
  ASSERT_TRUE(img.Load(Png("dungeon_arrival.png")));
  // The village's sky is gone: above the walls the dungeon is dark.
  EXPECT_LT(img.Find(VillageSky, 0, 0, img.w, img.h / 8).count, img.w * img.h / 500);
  EXPECT_GT(img.Find([](Vec3 c) { return c.r + c.g + c.b < 0.1f; }, img.w / 3, 0, img.w * 2 / 3, img.h / 8).count,
            img.w * img.h / 40);
  // The spawn room's trap tile in the far corner ahead: its red plate on the floor.
  const auto plate = img.Find(TrapPlate, 0, img.h / 2, img.w, img.h);
  EXPECT_GT(plate.count, 800);
  // A doorway: a dark opening in the lit wall above the floor, at eye height.
  const auto dark = img.Find([](Vec3 c) { return c.r + c.g + c.b < 0.3f; }, 0, img.h / 3, img.w, img.h / 2);
  EXPECT_GT(dark.count, 1500);
}

TEST(DungeonScreenshot, TheCryptsExitGlowsAheadThroughTheDoorway) {
  Image img;
  ASSERT_TRUE(img.Load(Png("dungeon_exit_ahead.png")));
  const auto glow = img.Find(ExitGlow);
  EXPECT_GT(glow.count, 2000);
  // Straight ahead: the glow's box is around the middle of the picture.
  EXPECT_LT(glow.left, img.w / 2);
  EXPECT_GT(glow.right, img.w / 2);
}

TEST(DungeonScreenshot, TheEntranceFadesTheVillageOut) {
  Image village, fade;
  ASSERT_TRUE(village.Load(Png("dungeon_village.png")));
  ASSERT_TRUE(fade.Load(Png("dungeon_fade.png")));
  EXPECT_LT(fade.MeanLuma(), 0.03);
  EXPECT_LT(fade.MeanLuma(), village.MeanLuma() * 0.25);
  EXPECT_EQ(fade.Find(Grass).count, 0);
}

TEST(DungeonScreenshot, AtTheCryptsExitTheVictoryPanelShows) {
  Image img;
  ASSERT_TRUE(img.Load(Png("dungeon_exit_won.png")));
  const platform::Rect panel = RectOf(img, "Victory");
  ASSERT_GT(panel.Width(), 100.f);
  const int x0 = static_cast<int>(panel.min.x), y0 = static_cast<int>(panel.min.y);
  const int x1 = static_cast<int>(panel.max.x), y1 = static_cast<int>(panel.max.y);
  // The panel's dark face and its gold title, in the top quarter of the panel.
  EXPECT_GT(img.Find([](Vec3 c) { return c.r + c.g + c.b < 0.3f; }, x0, y0, x1, y1).count,
            static_cast<int>(panel.Width() * panel.Height() * 0.3f));
  const int titleBottom = y0 + (y1 - y0) / 4;
  EXPECT_GT(img.Find([](Vec3 c) { return c.r > 0.8f && c.g > 0.65f && c.b < 0.45f; }, x0, y0, x1, titleBottom).count,
            300);
  // Around it, the exit's glow that the player walked into.
  EXPECT_GT(img.Find(ExitGlow).count, img.w * img.h / 10);
}
