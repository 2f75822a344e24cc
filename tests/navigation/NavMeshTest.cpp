#include <gtest/gtest.h>

#include <cmath>

#include "tests/navigation/NavScene.h"

using namespace platform;
using namespace navtest;

namespace {

// Whether the segment a-b (on the XZ plane) passes through the rectangle lo..hi.
bool SegmentCrossesRect(Vec3 a, Vec3 b, Vec2 lo, Vec2 hi) {
  for (int i = 0; i <= 100; ++i) {
    const Vec3 p = glm::mix(a, b, i / 100.f);
    if (p.x > lo.x && p.x < hi.x && p.z > lo.y && p.z < hi.y) return true;
  }
  return false;
}

}  // namespace

TEST(NavMeshQueries, NearestPointOnlyWithinReachOfTheFloor) {
  TestWorld tw;
  ASSERT_TRUE(NavArena(tw.world));
  NavMesh& nav = tw.world.Service<NavMesh>();
  ASSERT_TRUE(nav.HasMesh());

  struct Case {
    const char* what;
    Vec3 point;
    bool found;
  } cases[] = {
      {"0.3 above the floor", Vec3(2.f, 0.3f, -3.f), true},
      {"on the floor", Vec3(-5.f, 0.f, 5.f), true},
      {"2 above the floor", Vec3(2.f, 2.f, -3.f), false},
      {"beside the floor", Vec3(11.f, 0.f, 0.f), false},
      {"below the floor", Vec3(0.f, -1.f, 0.f), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto p = nav.NearestPointOnMesh(c.point, 0.5f);
    ASSERT_EQ(p.has_value(), c.found);
    if (!p) continue;
    EXPECT_NEAR(p->y, 0.f, 0.01f) << "on the floor's surface";
    EXPECT_NEAR(Flat(*p, c.point), 0.f, 0.01f) << "straight below the point";
    EXPECT_LE(Distance(*p, c.point), 0.5f);
  }
  // A wider reach finds the floor for the point 2 above it.
  EXPECT_TRUE(nav.NearestPointOnMesh(Vec3(2.f, 2.f, -3.f), 2.5f).has_value());
}

TEST(NavMeshQueries, NothingBeforeAnyBuild) {
  TestWorld tw;
  AddFloor(tw.world);
  NavMesh& nav = tw.world.Service<NavMesh>();
  EXPECT_FALSE(nav.HasMesh());
  EXPECT_FALSE(nav.NearestPointOnMesh(Vec3(0.f), 1.f).has_value());
  std::vector<Vec3> corners{Vec3(1.f)};
  EXPECT_FALSE(nav.FindPath(Vec3(0.f), Vec3(1.f, 0.f, 1.f), corners));
  EXPECT_TRUE(corners.empty());
}

// The floor is eroded by the agent radius (0.3); outlines are simplified by up to 0.13, so
// the footprint grown by 0.15 stays clear.
TEST(NavMeshQueries, PathGoesRoundTheWall) {
  TestWorld tw;
  AddFloor(tw.world);
  AddBox(tw.world, "wall", Vec3(0.f, 1.f, 0.f), Vec3(8.f, 2.f, 1.f));
  ASSERT_TRUE(Build(tw.world));
  std::vector<Vec3> corners;
  const Vec3 from(1.f, 0.f, -6.f), to(-1.f, 0.f, 6.f);
  ASSERT_TRUE(tw.world.Service<NavMesh>().FindPath(from, to, corners));
  ASSERT_GE(corners.size(), 3u) << "a straight line would go through the wall";
  EXPECT_NEAR(Flat(corners.front(), from), 0.f, 0.05f);
  EXPECT_NEAR(Flat(corners.back(), to), 0.f, 0.05f);
  for (size_t i = 0; i + 1 < corners.size(); ++i)
    EXPECT_FALSE(SegmentCrossesRect(corners[i], corners[i + 1], Vec2(-4.15f, -0.65f),
                                    Vec2(4.15f, 0.65f)))
        << "segment " << i;
}

TEST(NavMeshQueries, PathToAnEnclosedGoalIsPartial) {
  TestWorld tw;
  AddFloor(tw.world);
  // A closed pen of four walls around (5, 0, 5).
  AddBox(tw.world, "n", Vec3(5.f, 1.f, 7.f), Vec3(5.f, 2.f, 0.5f));
  AddBox(tw.world, "s", Vec3(5.f, 1.f, 3.f), Vec3(5.f, 2.f, 0.5f));
  AddBox(tw.world, "e", Vec3(7.f, 1.f, 5.f), Vec3(0.5f, 2.f, 5.f));
  AddBox(tw.world, "w", Vec3(3.f, 1.f, 5.f), Vec3(0.5f, 2.f, 5.f));
  ASSERT_TRUE(Build(tw.world));
  std::vector<Vec3> corners;
  EXPECT_FALSE(tw.world.Service<NavMesh>().FindPath(Vec3(-5.f, 0.f, -5.f), Vec3(5.f, 0.f, 5.f),
                                                    corners));
  ASSERT_FALSE(corners.empty());
  EXPECT_GT(Flat(corners.back(), Vec3(5.f, 0.f, 5.f)), 1.5f) << "it stops outside the pen";
}

// What is in the build is decided at the moment of the call: an inactive entity, a
// disabled renderer or a layer outside the surface's mask leaves the wall out.
TEST(NavMeshBuild, RebuildWithoutTheBlockingWallOpensTheWay) {
  enum class Remove { DeactivateEntity, DisableRenderer, ExcludeLayer };
  constexpr int kWallLayer = 5;
  for (Remove how : {Remove::DeactivateEntity, Remove::DisableRenderer, Remove::ExcludeLayer}) {
    SCOPED_TRACE(static_cast<int>(how));
    TestWorld tw;
    AddFloor(tw.world);
    // Wall right across the floor: the two halves are not connected.
    Entity& wall = AddBox(tw.world, "wall", Vec3(0.f, 1.f, 0.f), Vec3(20.f, 2.f, 1.f));
    wall.SetLayer(kWallLayer);
    ASSERT_TRUE(Build(tw.world));
    NavMesh& nav = tw.world.Service<NavMesh>();
    const uint64_t v1 = nav.Version();
    const Vec3 from(0.f, 0.f, -6.f), to(0.f, 0.f, 6.f);
    std::vector<Vec3> corners;
    EXPECT_FALSE(nav.FindPath(from, to, corners));

    NavAgent& agent = AddAgent(tw.world, from);
    agent.speed = 4.f;
    ASSERT_TRUE(agent.SetDestination(to));
    tw.RunSeconds(5.0);
    EXPECT_LT(agent.entity().Position().z, 0.f) << "held back by the wall";

    switch (how) {
      case Remove::DeactivateEntity: wall.SetActive(false); break;
      case Remove::DisableRenderer: wall.Get<MeshRenderer>()->SetEnabled(false); break;
      case Remove::ExcludeLayer: Surface(tw.world).layers = AllLayersBut(kWallLayer); break;
    }
    ASSERT_TRUE(Build(tw.world));
    EXPECT_GT(nav.Version(), v1);
    EXPECT_TRUE(nav.FindPath(from, to, corners));
    EXPECT_TRUE(agent.IsOnMesh());
    tw.RunSeconds(6.0);
    EXPECT_LT(Flat(agent.entity().Position(), to), 0.2f) << "the agent re-planned";
  }
}

TEST(NavMeshBuild, NothingToBuildFromLeavesNoMesh) {
  TestWorld tw;
  Entity& floor = AddFloor(tw.world);
  ASSERT_TRUE(Build(tw.world));
  NavAgent& agent = AddAgent(tw.world, Vec3(0.f));
  ASSERT_TRUE(agent.IsOnMesh());
  floor.SetActive(false);
  EXPECT_FALSE(Build(tw.world));
  NavMesh& nav = tw.world.Service<NavMesh>();
  EXPECT_FALSE(nav.HasMesh());
  EXPECT_FALSE(agent.IsOnMesh());
  EXPECT_FALSE(tw.LinesWith("NavMesh").empty());
  tw.RunFrames(3);  // agents wait without a mesh
  EXPECT_FALSE(agent.IsOnMesh());
}

TEST(NavMeshBuild, GeometryIsTakenInWorldSpace) {
  TestWorld tw;
  // The floor is a child of a moved, mirrored parent: its triangles must still face up.
  Entity& parent = tw.world.CreateEntity("level");
  parent.SetPosition(Vec3(30.f, 2.03f, 0.f));  // off the height cells
  parent.SetLocalScale(Vec3(-1.f, 1.f, 1.f));
  Entity& floor = AddFloor(tw.world);
  floor.SetParent(&parent, false);
  ASSERT_TRUE(Build(tw.world));
  NavMesh& nav = tw.world.Service<NavMesh>();
  const auto p = nav.NearestPointOnMesh(Vec3(30.f, 2.3f, 5.f), 0.5f);
  ASSERT_TRUE(p.has_value());
  EXPECT_NEAR(p->y, 2.03f, 0.01f);
  EXPECT_FALSE(nav.NearestPointOnMesh(Vec3(0.f, 0.2f, 0.f), 0.5f).has_value());
}
