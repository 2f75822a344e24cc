// Reads the pictures of the test grounds. Before Space the ground is bare where the maze
// goes; after it, the floor tiles cover the square that the camera projects for a 10 x 10
// grid of 5-unit tiles, with the gaps between them making ten tiles along each side.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/GameScenes.h"
#include "platform/core/TestWorld.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "tests/endtoend/ScreenshotImage.h"

using namespace platform;

namespace {

using shots::Image;

constexpr float kTile = 5.f;
constexpr int kTiles = 10;
constexpr float kHalfTile = kTile * 0.5f;
constexpr int kBelowHint = 90;  // pixels from the top

// The tiles' pale stone, lit from above; the ground is far darker and the hint text
// yellower and brighter.
bool TileColour(Vec3 c) {
  return c.r > 0.45f && c.r < 0.8f && c.g > 0.42f && c.b > 0.36f && c.r - c.b > 0.02f && c.r - c.b < 0.15f;
}

// Where the scene's camera puts a world point on a 1280 x 720 picture.
struct Projector {
  TestWorld tw;
  Camera* cam = nullptr;
  Vec2 screen;
  explicit Projector(Vec2 size) : screen(size) {
    content::RegisterGameScenes(tw.world.Builds());
    tw.world.LoadSingleNow(content::kTestScene);
    cam = tw.world.FindFirst<Camera>();
  }
  Vec2 At(Vec3 world) const { return Vec2(cam->WorldToScreenPoint(world, screen)); }
};

// Runs of tile pixels along the segment between two picture points, at least `minRun` long.
int TileRuns(const Image& img, Vec2 from, Vec2 to, int minRun = 3) {
  const int steps = static_cast<int>(glm::length(to - from));
  int runs = 0, run = 0;
  for (int i = 0; i <= steps; ++i) {
    const Vec2 p = glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps));
    const bool tile = TileColour(img.At(static_cast<int>(p.x), static_cast<int>(p.y)));
    if (tile) ++run;
    if (!tile || i == steps) {
      if (run >= minRun) ++runs;
      run = 0;
    }
  }
  return runs;
}

}  // namespace

TEST(TestGroundsScreenshot, SpaceLaysATenByTenFloorWhereTheGroundWasBare) {
  Image before, maze;
  const std::string a = shots::Png("DS_GROUNDS_PNG_DIR", "grounds_before.png");
  const std::string b = shots::Png("DS_GROUNDS_PNG_DIR", "grounds_maze.png");
  ASSERT_TRUE(before.Load(a)) << a;
  ASSERT_TRUE(maze.Load(b)) << b;
  ASSERT_EQ(before.w, maze.w);
  const Projector proj(Vec2(static_cast<float>(maze.w), static_cast<float>(maze.h)));
  ASSERT_NE(proj.cam, nullptr);

  // The outer edges of the grid: tile origins from 0 to 45, each tile 5 across.
  const float lo = -kHalfTile, hi = kTile * (kTiles - 1) + kHalfTile;
  const Vec2 corners[] = {proj.At({lo, 0.f, lo}), proj.At({hi, 0.f, lo}), proj.At({lo, 0.f, hi}), proj.At({hi, 0.f, hi})};
  Vec2 boxMin(1e9f), boxMax(-1e9f);
  for (const Vec2 c : corners) {
    boxMin = glm::min(boxMin, c);
    boxMax = glm::max(boxMax, c);
  }
  ASSERT_GT(boxMin.x, 0.f);
  ASSERT_LT(boxMax.y, static_cast<float>(maze.h)) << "the whole grid is in view";
  const int x0 = static_cast<int>(boxMin.x), y0 = static_cast<int>(boxMin.y);
  const int x1 = static_cast<int>(boxMax.x), y1 = static_cast<int>(boxMax.y);
  const double area = static_cast<double>(x1 - x0) * (y1 - y0);

  EXPECT_LT(before.Find(TileColour, x0, y0, x1, y1).count, area * 0.01) << "bare before the press";
  const shots::Found tiles = maze.Find(TileColour, x0, y0, x1, y1);
  EXPECT_GT(tiles.count, area * 0.5) << "tiles cover the grid's square";
  // Between the hint line at the top and the grid's far edge: bare ground only.
  EXPECT_EQ(maze.Find(TileColour, 0, kBelowHint, maze.w, y0 - 4).count, 0) << "nothing beyond the grid";
  EXPECT_NEAR(tiles.left, boxMin.x, 6.f);
  EXPECT_NEAR(tiles.right, boxMax.x, 6.f);
  EXPECT_NEAR(tiles.top, boxMin.y, 6.f);
  EXPECT_NEAR(tiles.bottom, boxMax.y, 6.f);

  // Across the middle of a row and down the middle of a column: ten tiles each way.
  for (const float along : {kTile * 2.f, kTile * 7.f}) {
    SCOPED_TRACE(along);
    EXPECT_EQ(TileRuns(maze, proj.At({lo, 0.f, along}), proj.At({hi, 0.f, along})), kTiles);
    EXPECT_EQ(TileRuns(maze, proj.At({along, 0.f, lo}), proj.At({along, 0.f, hi})), kTiles);
  }
}
