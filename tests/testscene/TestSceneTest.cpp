// The test grounds as the game builds them: the treasures on three of the five pedestals,
// the props on their marks, and Space laying one 10 x 10 maze however often it is pressed.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/GameScenes.h"
#include "platform/core/TestWorld.h"
#include "platform/core/World.h"
#include "tests/common/Fixtures.h"

using namespace platform;

namespace {

// FindByName returns a single entity, so it could not reveal a second one of the same name. This
// counts them all.
int CountNamed(const World& w, const std::string& name) {
  int n = 0;
  for (const auto& e : w.Entities()) n += e->Name() == name;
  return n;
}

// The test scene loaded with a fixed seed, before any frame has run. `w` refers into `tw` and so
// has to be declared after it.
struct Grounds {
  TestWorld tw{7};
  World& w = tw.world;
  Grounds() {
    content::RegisterGameScenes(w.Builds());
    w.LoadSingleNow(content::kTestScene);
  }
};

}  // namespace

TEST(TestGrounds, TreasuresTakeThreeOfTheFivePedestalsAndPropsTheirMarks) {
  // The checks must hold whichever pedestals a seed leads to, so no particular placement is
  // expected.
  for (const uint32_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    TestWorld tw(seed);
    World& w = tw.world;
    content::RegisterGameScenes(w.Builds());
    w.LoadSingleNow(content::kTestScene);
    tw.RunFrame();
    Entity* spawner = w.FindByName("Item Spawner");
    ASSERT_NE(spawner, nullptr);
    ASSERT_EQ(spawner->ChildCount(), 3u);
    std::set<std::string> names;
    // A set of pedestal numbers: two treasures on the same pedestal would leave only two entries
    // and fail the size check below.
    std::set<int> pedestals;
    for (const Entity* item : spawner->Children()) {
      names.insert(item->Name());
      for (int p = 1; p <= 5; ++p) {
        const Entity* pedestal = w.FindByName("Pedestal " + std::to_string(p));
        ASSERT_NE(pedestal, nullptr);
        if (glm::length(pedestal->Position() - item->Position()) < 1e-4f) pedestals.insert(p);
      }
    }
    EXPECT_EQ(names, (std::set<std::string>{"Golden Idol", "Silver Key", "Ruby"}));
    EXPECT_EQ(pedestals.size(), 3u);
    EXPECT_EQ(tw.LinesWith("Spawned ").size(), 3u);
    const char* props[] = {"Crate", "Barrel", "Pillar"};
    for (int i = 0; i < 3; ++i) {
      const Entity* prop = w.FindByName(props[i]);
      const Entity* mark = w.FindByName("Prop Mark " + std::to_string(i + 1));
      ASSERT_TRUE(prop && mark) << props[i];
      // The prop stands at the top level, not as a child of its mark.
      EXPECT_EQ(prop->Parent(), nullptr);
      EXPECT_LT(glm::length(prop->Position() - mark->Position()), 1e-4f);
    }
  }
}

TEST(TestGrounds, SpaceLaysOneMazeAndReplacesTheDungeonRoot) {
  Grounds g;
  fixtures::Script(g.w, "frame 3 key Space\nframe 6 key Space\nframe 7 key Space\n");
  // Stops short of the first press at frame 3.
  g.tw.RunFrames(2);
  EXPECT_EQ(g.w.FindByName("Maze Root"), nullptr);
  // Checked after 2 + 2 = 4 frames, with one press behind, and again after 4 + 6 = 10, with all
  // three. The counts must be the same both times, so later presses may not add a second maze.
  for (const int frames : {2, 6}) {
    g.tw.RunFrames(frames);
    SCOPED_TRACE(g.w.Time().frameCount);
    Entity* maze = g.w.FindByName("Maze Root");
    ASSERT_NE(maze, nullptr);
    EXPECT_EQ(maze->ChildCount(), 100u);
    EXPECT_EQ(CountNamed(g.w, "Maze Root"), 1);
    EXPECT_EQ(CountNamed(g.w, "Floor Tile"), 100);
    EXPECT_EQ(CountNamed(g.w, "Dungeon Root"), 1);
    // Starts inverted, so that the first tile sets both bounds.
    Vec3 lo(1e9f), hi(-1e9f);
    for (const Entity* tile : maze->Children()) {
      lo = glm::min(lo, tile->Position());
      hi = glm::max(hi, tile->Position());
    }
    EXPECT_LT(glm::length(lo - Vec3(0.f)), 1e-4f);
    // Ten tiles 5 units apart put the last origin at 9 * 5 = 45 on both axes.
    EXPECT_LT(glm::length(hi - Vec3(45.f, 0.f, 45.f)), 1e-4f);
  }
}
