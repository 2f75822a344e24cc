// Patrol points: where the tries go, how obstacles and missing mesh shape the route, and
// where the holder hangs.
//
// The number of tries comes from world.Rand(). Each test picks a seed whose replayed start
// draws give the count it needs, and turns the enemy beforehand by minus the replayed start
// turn, so that after the start step it faces a known heading.
#include <gtest/gtest.h>

#include "level/PlayerSpawn.h"
#include "tests/enemies/EnemyScene.h"

using namespace enemytest;

namespace {

std::string Name(const Entity& e) { return e.Name(); }

}  // namespace

TEST(PatrolPoints, TriesSpreadEvenlyFromTheHeadingAfterTheStartTurn) {
  for (int count : {2, 3, 4, 5, 6}) {
    SCOPED_TRACE("tries " + std::to_string(count));
    const uint32_t seed = SeedWithPatrolCount(count);
    const StartDraws draws = Replay(seed);
    TestWorld tw(seed);
    World& w = tw.world;
    AddFloor(w);
    BuildNav(w);
    Entity& root = w.CreateEntity("Walker");
    root.Add<Enemy>().PatrolPointsMask = LayerMaskOf(kDefaultLayer);
    tw.RunFrame();

    Enemy& enemy = *root.Get<Enemy>();
    EXPECT_EQ(enemy.PatrolPointCount, count);
    // The enemy started with no rotation, so its heading is the start turn.
    const Vec3 heading = root.Forward();
    EXPECT_NEAR(glm::dot(heading, AngleAxis(static_cast<float>(draws.turn), kUp) * kForward), 1.f, 1e-4f);
    ASSERT_EQ(enemy.patrolPoints.size(), static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      const Entity& p = *enemy.patrolPoints[static_cast<size_t>(i)];
      EXPECT_EQ(Name(p), "Walker_PatrolPoints_" + std::to_string(i));
      const Vec3 expected = TryDirection(static_cast<float>(draws.turn), i, count) * 5.f;
      EXPECT_LT(Distance(p.Position(), expected), 0.05f) << "try " << i;
    }
    EXPECT_TRUE(enemy.target == enemy.patrolPoints.front().get());
    EXPECT_EQ(enemy.currentPatrolPoint, 0);
  }
}

TEST(PatrolPoints, ObstaclesShortenTheTriesToOneUnitBeforeThem) {
  // Four tries from heading 0. The wall in each direction is `wall` units out; the point
  // should land `expected` units out along that direction, at the enemy's height.
  struct Case {
    float wall;
    float expected;
    const char* what;
  };
  const Case cases[4] = {
      {3.f, 2.f, "wall at 3"},
      {2.f, 1.f, "wall at 2"},
      {0.6f, -0.4f, "wall closer than 1: the point lies behind the enemy"},
      {6.f, 5.f, "wall beyond the patrol distance: full length"},
  };
  const uint32_t seed = SeedWithPatrolCount(4);
  const StartDraws draws = Replay(seed);
  TestWorld tw(seed);
  World& w = tw.world;
  const Vec3 start(1.f, 0.f, -2.f);
  AddFloor(w);
  for (int i = 0; i < 4; ++i) AddWallAcross(w, start, TryDirection(0.f, i, 4), cases[i].wall);
  BuildNav(w);
  MinimalEnemy m = AddEnemy(w, "Z", start, Type::Zombie, draws.turn, 0.f);
  tw.RunFrame();

  ASSERT_EQ(m.enemy->patrolPoints.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(cases[i].what);
    const Vec3 dir = TryDirection(0.f, i, 4);
    const Vec3 p = m.enemy->patrolPoints[static_cast<size_t>(i)]->Position();
    const Vec3 expected = start + dir * cases[i].expected;
    EXPECT_LT(Flat(p, expected), 0.05f) << "at " << p.x << ", " << p.z;
    EXPECT_NEAR(p.y, m.root->Position().y, 0.05f);
  }
}

TEST(PatrolPoints, TryWithoutMeshIsDroppedAndTheOthersKeepTheirIndices) {
  // Three tries; the second ends over a hole in the floor, 2 x 2 around its point, so
  // there is no mesh within 0.5 of it.
  const uint32_t seed = SeedWithPatrolCount(3);
  const StartDraws draws = Replay(seed);
  TestWorld tw(seed);
  World& w = tw.world;
  const Vec3 lost = TryDirection(0.f, 1, 3) * 5.f;
  const float h = 1.f, far = 20.f;
  // Four slabs around the hole: left and right of it full depth, then in front and behind.
  AddBlock(w, "Floor", Vec3((-far + lost.x - h) * 0.5f, -0.1f, 0.f), Vec3(far + lost.x - h, 0.2f, 2.f * far));
  AddBlock(w, "Floor", Vec3((far + lost.x + h) * 0.5f, -0.1f, 0.f), Vec3(far - lost.x - h, 0.2f, 2.f * far));
  AddBlock(w, "Floor", Vec3(lost.x, -0.1f, (-far + lost.z - h) * 0.5f), Vec3(2.f * h, 0.2f, far + lost.z - h));
  AddBlock(w, "Floor", Vec3(lost.x, -0.1f, (far + lost.z + h) * 0.5f), Vec3(2.f * h, 0.2f, far - lost.z - h));
  BuildNav(w);
  ASSERT_FALSE(w.Service<NavMesh>().NearestPointOnMesh(lost, 0.5f));
  MinimalEnemy m = AddEnemy(w, "Z", Vec3(0.f), Type::Zombie, draws.turn, 0.f);
  tw.RunFrame();

  Enemy& e = *m.enemy;
  ASSERT_EQ(e.patrolPoints.size(), 2u);
  EXPECT_EQ(Name(*e.patrolPoints[0]), "Z_PatrolPoints_0");
  EXPECT_EQ(Name(*e.patrolPoints[1]), "Z_PatrolPoints_2");
  Entity* holder = w.FindByName("Z_PatrolPoints");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->ChildCount(), 2u);
  EXPECT_EQ(w.FindByName("Z_PatrolPoints_1"), nullptr);
  EXPECT_EQ(w.FindByName("PatrolPoint"), nullptr) << "the dropped try is destroyed";

  // The route is 0, 2, 0, 2, ... starting from the first point.
  std::vector<std::string> route{Name(*e.target)};
  for (int frame = 0; frame < 60 * 40 && route.size() < 5; ++frame) {
    tw.RunFrame();
    if (e.target && Name(*e.target) != route.back()) route.push_back(Name(*e.target));
  }
  EXPECT_EQ(route, (std::vector<std::string>{"Z_PatrolPoints_0", "Z_PatrolPoints_2", "Z_PatrolPoints_0",
                                             "Z_PatrolPoints_2", "Z_PatrolPoints_0"}));
}

TEST(PatrolPoints, HolderHangsUnderThePlayerSpawnAndStaysBehind) {
  const uint32_t seed = SeedWithPatrolCount(4);
  TestWorld tw(seed);
  World& w = tw.world;
  AddFloor(w);
  BuildNav(w);
  Entity& spawn = w.CreateEntity("Spawn");
  spawn.SetPosition(Vec3(-6.f, 0.f, 4.f));
  spawn.SetRotation(AngleAxis(30.f, kUp));
  spawn.Add<game::PlayerSpawn>();
  const Vec3 start(3.f, 0.f, 2.f);
  MinimalEnemy m = AddEnemy(w, "Z", start);
  tw.RunFrame();

  Entity* holder = w.FindByName("Z_PatrolPoints");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->Parent(), &spawn);
  EXPECT_LT(Distance(holder->Position(), m.root->Position()), 0.01f) << "keeps its world position";
  EXPECT_FALSE(holder->IsDescendantOf(*m.root));

  // The points stay where they were laid while the enemy walks.
  std::vector<Vec3> laid;
  for (auto& p : m.enemy->patrolPoints) laid.push_back(p->Position());
  tw.RunSeconds(8.0);
  ASSERT_GT(Flat(m.root->Position(), start), 0.5f) << "the enemy should have walked";
  for (size_t i = 0; i < laid.size(); ++i) EXPECT_LT(Distance(m.enemy->patrolPoints[i]->Position(), laid[i]), 1e-4f);
}

TEST(PatrolPoints, WithoutAPlayerSpawnTheHolderStaysAtTheRoot) {
  TestWorld tw(SeedWithPatrolCount(4));
  World& w = tw.world;
  AddFloor(w);
  BuildNav(w);
  AddEnemy(w, "Z", Vec3(2.f, 0.f, 0.f));
  tw.RunFrame();
  Entity* holder = w.FindByName("Z_PatrolPoints");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->Parent(), nullptr);
  EXPECT_LT(Distance(holder->Position(), Vec3(2.f, 0.f, 0.f)), 0.01f);
  EXPECT_NEAR(glm::dot(holder->Forward(), kForward), 1.f, 1e-5f) << "the holder has no rotation";
}
