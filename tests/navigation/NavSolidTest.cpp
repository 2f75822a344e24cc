// Closed meshes are solid for the build: the floor hidden inside an obstacle is not
// walkable, while its roof, the floor around it and the floor under a raised slab are.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/navigation/NavScene.h"

using namespace platform;
using namespace navtest;

namespace {

// A 20 x 20 floor one unit thick (top at y = 0) and a 6 x 6 pillar 2 high standing on it:
// taller than the agent, so its bottom face and the floor alone would leave headroom.
struct PillarScene : ::testing::Test {
  TestWorld tw;
  World& w = tw.world;
  void SetUp() override {
    AddBox(w, "floor", Vec3(0.f, -0.5f, 0.f), Vec3(20.f, 1.f, 20.f));
    AddBox(w, "pillar", Vec3(0.f, 1.f, 0.f), Vec3(6.f, 2.f, 6.f));
    ASSERT_TRUE(Build(w));
  }
  NavMesh& Nav() { return w.Service<NavMesh>(); }
};

bool InsidePillar(Vec3 p) {
  return std::abs(p.x) < 3.f && std::abs(p.z) < 3.f && p.y > 0.f - 0.01f && p.y < 2.f - 0.01f;
}

}  // namespace

TEST_F(PillarScene, NearestPointsInsideThePillarAreNotOnTheMesh) {
  struct Case {
    const char* what;
    Vec3 point;
    bool found;
    float y;  // height of the answer when found
  } cases[] = {
      {"centre of the pillar's foot", Vec3(0.f, 0.f, 0.f), false, 0.f},
      {"off-centre foot", Vec3(2.f, 0.f, 2.f), false, 0.f},
      {"just inside a side", Vec3(2.9f, 0.f, 0.f), false, 0.f},
      {"half-way up inside", Vec3(-1.f, 1.f, 1.f), false, 0.f},
      {"on the roof", Vec3(0.f, 2.f, 0.f), true, 2.f},
      {"above the roof's corner", Vec3(2.5f, 2.2f, -2.5f), true, 2.f},
      {"floor beside the pillar", Vec3(5.f, 0.f, 0.f), true, 0.f},
      {"floor diagonally off", Vec3(-6.f, 0.f, 6.f), true, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto p = Nav().NearestPointOnMesh(c.point, 0.5f);
    ASSERT_EQ(p.has_value(), c.found) << (p ? p->y : 0.f);
    if (!p) continue;
    EXPECT_NEAR(p->y, c.y, 0.01f);
    EXPECT_NEAR(Flat(*p, c.point), 0.f, 0.01f);
  }
}

TEST_F(PillarScene, PathGoesRoundThePillarAndItsRoofIsAnIsland) {
  std::vector<Vec3> corners;
  const Vec3 from(0.5f, 0.f, -7.f), to(-0.5f, 0.f, 7.f);
  ASSERT_TRUE(Nav().FindPath(from, to, corners));
  ASSERT_GE(corners.size(), 3u);
  for (size_t i = 0; i + 1 < corners.size(); ++i)
    for (int k = 0; k <= 50; ++k) {
      const Vec3 p = glm::mix(corners[i], corners[i + 1], k / 50.f);
      ASSERT_FALSE(std::abs(p.x) < 3.15f && std::abs(p.z) < 3.15f)
          << "segment " << i << " cuts the pillar at " << p.x << ", " << p.z;
    }
  // The roof is walkable but nothing leads up to it.
  EXPECT_FALSE(Nav().FindPath(from, Vec3(0.f, 2.f, 0.f), corners));
}

TEST_F(PillarScene, AnAgentInsideThePillarIsNotPlacedInIt) {
  for (Vec3 at : {Vec3(0.f, 0.f, 0.f), Vec3(2.f, 0.f, 2.f), Vec3(-2.5f, 0.5f, 1.f)}) {
    SCOPED_TRACE(testing::Message() << at.x << ", " << at.y << ", " << at.z);
    NavAgent& agent = AddAgent(w, at);
    tw.RunFrames(2);
    if (agent.IsOnMesh()) {
      const Vec3 p = agent.entity().Position();
      EXPECT_FALSE(InsidePillar(p)) << p.x << ", " << p.y << ", " << p.z;
    }
    // Warping there is no way in either.
    if (agent.Warp(at)) {
      EXPECT_FALSE(InsidePillar(agent.entity().Position()));
    }
    w.Destroy(agent.entity());
    tw.RunFrames(1);
  }
}

// Each mesh is solid on its own: a slab held above the floor by nothing does not fill the
// room under it, and a single-sided plane still makes a floor.
TEST(NavSolids, OnlyWhatOneMeshEnclosesIsFilled) {
  struct Case {
    const char* what;
    bool planeFloor;
    Vec3 probe;
    bool found;
    float y;
  } cases[] = {
      {"floor under a high slab", false, Vec3(0.f, 0.f, 0.f), true, 0.f},
      {"top of the high slab", false, Vec3(0.f, 3.f, 0.f), true, 3.f},
      {"plane floor under the slab", true, Vec3(1.f, 0.f, -1.f), true, 0.f},
      {"plane floor in the open", true, Vec3(7.f, 0.f, 7.f), true, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld tw;
    World& w = tw.world;
    if (c.planeFloor) {
      w.CreateEntity("floor").Add<MeshRenderer>(Mesh::Plane(20.f, 20.f), nullptr);
    } else {
      AddFloor(w);
    }
    // 0.5 thick, its bottom 2.5 above the floor: room for the agent beneath.
    AddBox(w, "slab", Vec3(0.f, 2.75f, 0.f), Vec3(6.f, 0.5f, 6.f));
    ASSERT_TRUE(Build(w));
    const auto p = w.Service<NavMesh>().NearestPointOnMesh(c.probe, 0.5f);
    ASSERT_EQ(p.has_value(), c.found);
    if (p) {
      EXPECT_NEAR(p->y, c.y, 0.01f);
    }
  }
}
