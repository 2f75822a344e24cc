// The grid-generator prototypes: each press of Space replaces the generator's root, the
// maze one with a grid of floor tiles.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "level/MazeGenerator2.h"
#include "level/RandomDungeon.h"
#include "platform/core/Random.h"
#include "platform/core/TestWorld.h"
#include "platform/core/World.h"
#include "tests/common/Fixtures.h"

using namespace platform;
using game::MazeGenerator2;
using game::RandomDungeon;

namespace {

// A copy carries its template's name, so counting entities of this name counts the tiles laid.
constexpr const char* kTileName = "Floor Tile";

// The Slab child tells a built copy from a bare entity that merely has the right name, and shows
// later whether a tile's children are destroyed with it.
Template FloorTile() {
  return Template(kTileName, [](Entity& root) { root.world().CreateEntity("Slab", &root); });
}

// Looks through the whole world and not just under the current root, so tiles left over from an
// earlier maze are counted too.
int CountNamed(const World& w, const std::string& name) {
  int n = 0;
  for (const auto& e : w.Entities()) n += e->Name() == name;
  return n;
}

// Space goes down in each of these frames (1 is the first frame after the script starts).
std::string SpaceOn(std::initializer_list<int> frames) {
  // {2, 4} becomes two lines, "frame 2 key Space" and "frame 4 key Space".
  std::string s;
  for (int f : frames) s += "frame " + std::to_string(f) + " key Space\n";
  return s;
}

// `maze` is a reference bound through `w`, and members are initialised in declaration order, so
// the world has to stay declared above it.
struct MazeScene {
  TestWorld tw;
  World& w = tw.world;
  MazeGenerator2& maze;
  explicit MazeScene(int width = 10, int height = 10, float tileSize = 5.f)
      : maze(w.CreateEntity("Maze Generator").Add<MazeGenerator2>()) {
    // The generator sits away from the origin: tiles are laid in world space regardless.
    maze.entity().SetPosition({7.f, 2.f, -3.f});
    // Set before a frame has run, because the generator sizes its Maze array from width and height
    // in its start step.
    maze.MazeWidth = width;
    maze.MazeHeight = height;
    maze.TileSize = tileSize;
    maze.Tiles = {FloorTile()};
  }
  // Null until the first press. Looked up by name at each call, because a press replaces the
  // entity and a kept pointer would go stale.
  Entity* Root() const { return w.FindByName("Maze Root"); }
};

}  // namespace

TEST(MazeGenerator2, APressLaysWidthTimesHeightFloorTilesTileSizeApart) {
  struct Case {
    int width, height;
    float tileSize;
  };
  // Unequal sides such as 3 x 4 and 6 x 2 would expose a swap of width and height, which a square
  // grid hides.
  for (const Case c : {Case{10, 10, 5.f}, Case{3, 4, 2.5f}, Case{1, 1, 5.f}, Case{6, 2, 1.f}}) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.tileSize);
    MazeScene s(c.width, c.height, c.tileSize);
    // The press waits for frame 2, so that frame 1 shows the state after the start step with
    // nothing laid yet.
    fixtures::Script(s.w, SpaceOn({2}));
    s.tw.RunFrame();
    EXPECT_EQ(s.Root(), nullptr) << "nothing before the press";
    EXPECT_EQ(s.maze.Maze, std::vector<int>(static_cast<size_t>(c.width * c.height), 0));
    s.tw.RunFrames(2);
    Entity* root = s.Root();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->ChildCount(), static_cast<size_t>(c.width * c.height));
    EXPECT_EQ(CountNamed(s.w, kTileName), c.width * c.height);
    std::set<std::pair<int, int>> cells;
    for (const Entity* tile : root->Children()) {
      const Vec3 p = tile->Position();
      // Dividing by the tile size and rounding recovers the cell: z = 7.5 at size 2.5 gives cell
      // 3. The distance check below then rejects a tile that was merely near its cell, or shifted
      // by the generator's own position.
      const int x = static_cast<int>(std::lround(p.x / c.tileSize));
      const int z = static_cast<int>(std::lround(p.z / c.tileSize));
      EXPECT_LT(glm::length(p - Vec3(c.tileSize * static_cast<float>(x), 0.f, c.tileSize * static_cast<float>(z))), 1e-4f);
      EXPECT_TRUE(x >= 0 && x < c.width && z >= 0 && z < c.height) << x << ", " << z;
      EXPECT_LT(Angle(tile->Rotation(), kIdentity), 0.01f) << "unrotated";
      EXPECT_NE(tile->FindChild("Slab"), nullptr);
      cells.insert({x, z});
    }
    // The child count alone would allow two tiles on one cell. As many distinct cells in range as
    // there are tiles means that each cell has exactly one.
    EXPECT_EQ(cells.size(), static_cast<size_t>(c.width * c.height)) << "one tile per cell";
    // Laid column by column: x outer, z inner.
    if (root->ChildCount() > 1) {
      // The second tile shows which loop is the inner one: 3 x 4 at 2.5 expects (0, 0, 2.5), where
      // laying row by row would give (2.5, 0, 0).
      const Vec3 second = c.height > 1 ? Vec3(0.f, 0.f, c.tileSize) : Vec3(c.tileSize, 0.f, 0.f);
      EXPECT_LT(glm::length(root->Child(1)->Position() - second), 1e-4f);
    }
  }
}

TEST(MazeGenerator2, ZeroWidthOrHeightOnlyReplacesTheRoot) {
  for (const auto& [width, height] : {std::pair{0, 10}, std::pair{10, 0}, std::pair{0, 0}}) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    MazeScene s(width, height);
    s.maze.Tiles.clear();  // not needed when nothing is laid
    fixtures::Script(s.w, SpaceOn({2, 4}));
    s.tw.RunFrames(3);
    Entity* first = s.Root();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ChildCount(), 0u);
    // A Ref tests false once its entity is destroyed, which a raw pointer could not show.
    const Ref<Entity> firstRef(first);
    // Five frames in all, one past the second press in frame 4.
    s.tw.RunFrames(2);
    EXPECT_FALSE(firstRef) << "the old root is gone";
    ASSERT_NE(s.Root(), nullptr);
    EXPECT_EQ(CountNamed(s.w, "Maze Root"), 1);
    EXPECT_TRUE(s.maze.Maze.empty());
  }
}

TEST(MazeGenerator2, PressesInARowLeaveExactlyOneMaze) {
  for (const int presses : {2, 3}) {
    SCOPED_TRACE(presses);
    MazeScene s(4, 3);
    fixtures::Script(s.w, presses == 2 ? SpaceOn({2, 3}) : SpaceOn({2, 3, 4}));
    s.tw.RunFrame();
    s.tw.RunFrame();
    // Taken after frame 2, when the first press has made its root and the press in frame 3 has not
    // yet replaced it.
    const Ref<Entity> firstRoot(s.Root());
    ASSERT_TRUE(firstRoot);
    // The last press falls in frame presses + 1, and this runs to frame presses + 3, leaving two
    // frames for old roots to go.
    s.tw.RunFrames(presses + 1);
    EXPECT_FALSE(firstRoot) << "destroyed with its tiles";
    EXPECT_EQ(CountNamed(s.w, "Maze Root"), 1);
    // 4 x 3 = 12 tiles; a maze left behind would make it 24. The Slab count shows that the tiles'
    // children went as well.
    EXPECT_EQ(CountNamed(s.w, kTileName), 12);
    EXPECT_EQ(CountNamed(s.w, "Slab"), 12);
    ASSERT_NE(s.Root(), nullptr);
    EXPECT_EQ(s.Root()->ChildCount(), 12u);
  }
}

TEST(MazeGenerator2, WithoutAPressNothingIsLaid) {
  MazeScene s;
  fixtures::Script(s.w, "frame 2 keydown A\nframe 3 tap Jump\n");
  s.tw.RunFrames(10);
  EXPECT_EQ(s.Root(), nullptr);
  EXPECT_EQ(CountNamed(s.w, kTileName), 0);
  EXPECT_EQ(s.maze.Maze.size(), 100u) << "sized at the start step";
}

TEST(RandomDungeon, EachPressReplacesTheRootWithANewEmptyOne) {
  TestWorld tw;
  World& w = tw.world;
  w.CreateEntity("Random Dungeon").Add<RandomDungeon>();
  fixtures::Script(w, SpaceOn({2, 3}));
  tw.RunFrame();
  EXPECT_EQ(w.FindByName("Dungeon Root"), nullptr);
  tw.RunFrame();
  // Held as a Ref so that its destruction by the press in frame 3 can be seen.
  const Ref<Entity> first(w.FindByName("Dungeon Root"));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->ChildCount(), 0u);
  tw.RunFrames(2);
  EXPECT_FALSE(first);
  Entity* second = w.FindByName("Dungeon Root");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->ChildCount(), 0u);
  EXPECT_EQ(CountNamed(w, "Dungeon Root"), 1);
}

TEST(RandomDungeon, AGenerationDrawsTwiceForEveryCell) {
  // A room kind over (0, 3) for every cell, then an open-or-closed state over (0, 2) for
  // every cell: the next draw after a generation is the one a replica makes after as many.
  struct Case {
    int width, height;
  };
  // 3 x 5 means 15 + 15 = 30 draws. 0 x 7 means none, so there the world's generator must still
  // stand at its seed.
  for (const Case c : {Case{10, 10}, Case{3, 5}, Case{0, 7}}) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    const uint32_t seed = 99;
    TestWorld tw(seed);
    World& w = tw.world;
    auto& dungeon = w.CreateEntity("Random Dungeon").Add<RandomDungeon>();
    dungeon.m_Width = c.width;
    dungeon.m_Height = c.height;
    fixtures::Script(w, SpaceOn({1}));
    tw.RunFrame();
    Random replica(seed);
    // The drawn values are thrown away; what matters is how far the replica has advanced.
    for (int i = 0; i < c.width * c.height; ++i) replica.Int(0, 3);
    for (int i = 0; i < c.width * c.height; ++i) replica.Int(0, 2);
    // Eight equal values in a row over a range of a million leave practically no room for
    // agreement by chance, so one draw too many or too few shows up.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(w.Rand().Int(0, 1000000), replica.Int(0, 1000000));
  }
}

TEST(Generators, DefaultsAreAsDocumented) {
  // Built outside a world, so no start step has run and the values are those of construction
  // alone.
  const RandomDungeon d;
  EXPECT_EQ(d.m_Width, 10);
  EXPECT_EQ(d.m_Height, 10);
  EXPECT_FLOAT_EQ(d.m_Spacing, 15.f);
  EXPECT_EQ(d.m_Tiles.size(), 16u);
  for (const Template& t : d.m_Tiles) EXPECT_FALSE(t);
  const MazeGenerator2 m;
  EXPECT_EQ(m.MazeWidth, 10);
  EXPECT_EQ(m.MazeHeight, 10);
  EXPECT_FLOAT_EQ(m.TileSize, 5.f);
}
