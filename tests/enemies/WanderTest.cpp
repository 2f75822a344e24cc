// Resting and wandering without a player: rest length, the walking budget across legs,
// arrival, and a long run of the main-menu case with the real templates.
#include <gtest/gtest.h>

#include <cmath>

#include "content/EnemyTemplates.h"
#include "tests/enemies/EnemyScene.h"

using namespace enemytest;

namespace {

// Frame by frame record of one enemy's states.
struct StateLog {
  std::vector<State> states;  // after each frame
  void Run(TestWorld& tw, const Enemy& e, int frames) {
    for (int i = 0; i < frames; ++i) {
      tw.RunFrame();
      states.push_back(e.currentZombieState);
    }
  }
  // Lengths, in frames, of the completed runs of state `s` (a run cut by the end of the log
  // is left out, and so is one that began before the log).
  std::vector<int> Runs(State s) const {
    std::vector<int> out;
    int len = 0;
    bool open = false;
    for (size_t i = 0; i < states.size(); ++i) {
      if (states[i] == s) {
        if (open) ++len;
      } else {
        if (open && len > 0) out.push_back(len);
        open = true;
        len = 0;
      }
    }
    return out;
  }
};

// The budget tests' route: two tries from heading 0; a wall 4 out ahead puts point 0
// three units ahead, point 1 lies the full 5 units behind.
MinimalEnemy AddTwoPointRoute(TestWorld& tw, uint32_t seed) {
  World& w = tw.world;
  AddFloor(w);
  AddWallAcross(w, Vec3(0.f), TryDirection(0.f, 0, 2), 4.f);
  BuildNav(w);
  return AddEnemy(w, "Z", Vec3(0.f), Type::Zombie, Replay(seed).turn, 0.f);
}

}  // namespace

TEST(Resting, EveryRestOfAnEnemyLastsItsOwnFixedLength) {
  const uint32_t seed = SeedWithPatrolCount(4);
  const StartDraws draws = Replay(seed);
  TestWorld tw(seed);
  World& w = tw.world;
  AddFloor(w);
  BuildNav(w);
  MinimalEnemy m = AddEnemy(w, "Z", Vec3(0.f));
  StateLog log;
  log.Run(tw, *m.enemy, 60 * 40);

  EXPECT_FLOAT_EQ(m.enemy->restDuration, draws.restDuration);
  EXPECT_GE(m.enemy->restDuration, 1.f);
  EXPECT_LE(m.enemy->restDuration, 3.f);
  // Wandering -> Idle happens in a Wandering step; the rest then counts one frame time per
  // Idle step and ends in the step that reaches the rest length.
  const std::vector<int> rests = log.Runs(State::Idle);
  ASSERT_GE(rests.size(), 3u);
  const int expectedFrames = static_cast<int>(std::ceil(m.enemy->restDuration * 60.f - 1e-3f));
  for (int frames : rests) EXPECT_NEAR(frames, expectedFrames, 1) << "every rest the same length";
  for (size_t i = 1; i < rests.size(); ++i) EXPECT_EQ(rests[i], rests[0]);
  EXPECT_NE(log.states.front(), State::Wandering) << "the first rest comes first";
}

TEST(Wandering, BudgetSpansLegsAndRefillsOnlyWhenItRunsOut) {
  // Two tries from heading 0: a wall 4 out ahead puts point 0 three units ahead; point 1
  // lies the full 5 units behind. The first leg arrives well inside the 4 s budget; the
  // second, 8 units long, must give up once the rest of that budget is spent.
  const uint32_t seed = SeedWithPatrolCount(2);
  TestWorld tw(seed);
  MinimalEnemy m = AddTwoPointRoute(tw, seed);
  Enemy& e = *m.enemy;
  tw.RunFrame();
  ASSERT_EQ(e.patrolPoints.size(), 2u);
  Entity* p0 = e.patrolPoints[0].get();
  Entity* p1 = e.patrolPoints[1].get();

  struct Leg {
    int walkFrames = 0;      // Wandering steps more than 0.5 from the target
    bool arrived = false;
    float budgetAfter = 0.f;
    Entity* from = nullptr;  // target while walking
    Entity* next = nullptr;  // target afterwards
  };
  std::vector<Leg> legs;
  Leg cur;
  for (int frame = 0; frame < 60 * 30 && legs.size() < 3; ++frame) {
    const State before = e.currentZombieState;
    Entity* target = e.target.get();
    const bool far = target && Distance(m.root->Position(), target->Position()) > 0.5f;
    tw.RunFrame();
    if (before != State::Wandering) continue;
    EXPECT_FLOAT_EQ(m.enemy->thisAgent->speed, 1.f);
    cur.from = target;
    if (far) ++cur.walkFrames;
    if (e.currentZombieState == State::Idle) {
      cur.arrived = !far;
      cur.budgetAfter = e.maxWanderingTime;
      cur.next = e.target.get();
      legs.push_back(cur);
      cur = Leg{};
    }
  }
  ASSERT_EQ(legs.size(), 3u);
  const float dt = tw.frameTime;

  EXPECT_EQ(legs[0].from, p0);
  EXPECT_TRUE(legs[0].arrived);
  EXPECT_EQ(legs[0].next, p1);
  EXPECT_GT(legs[0].walkFrames * dt, 2.f);
  EXPECT_NEAR(legs[0].budgetAfter, 4.f - legs[0].walkFrames * dt, 0.01f) << "arrival keeps the budget";

  EXPECT_EQ(legs[1].from, p1);
  EXPECT_FALSE(legs[1].arrived);
  EXPECT_EQ(legs[1].next, p0) << "giving up passes to the point after";
  EXPECT_NEAR((legs[0].walkFrames + legs[1].walkFrames) * dt, 4.f, dt * 1.5f) << "one budget over both legs";
  EXPECT_FLOAT_EQ(legs[1].budgetAfter, 4.f) << "refilled on giving up";

  // The short way back to point 0 spends from the fresh budget.
  EXPECT_EQ(legs[2].from, p0);
  EXPECT_TRUE(legs[2].arrived);
  EXPECT_NEAR(legs[2].budgetAfter, 4.f - legs[2].walkFrames * dt, 0.01f);
}

TEST(Wandering, BudgetSetByTheTemplateHoldsAcrossRefills) {
  // Same route as above, with a 2 s budget from the template: the 3-unit first leg gives
  // up after 2 s of walking, and the budget refills to 2, not to the default.
  const uint32_t seed = SeedWithPatrolCount(2);
  TestWorld tw(seed);
  MinimalEnemy m = AddTwoPointRoute(tw, seed);
  Enemy& e = *m.enemy;
  e.maxWanderingTime = 2.f;
  tw.RunFrame();
  ASSERT_EQ(e.patrolPoints.size(), 2u);

  std::vector<float> walked;  // seconds of walking per leg that gave up
  float legTime = 0.f;
  for (int frame = 0; frame < 60 * 30 && walked.size() < 2; ++frame) {
    const State before = e.currentZombieState;
    Entity* target = e.target.get();
    const bool far = target && Distance(m.root->Position(), target->Position()) > 0.5f;
    tw.RunFrame();
    if (before != State::Wandering) continue;
    if (far) legTime += tw.frameTime;
    if (e.currentZombieState != State::Idle) continue;
    ASSERT_TRUE(far) << "no leg of this route is short enough to arrive in 2 s";
    EXPECT_FLOAT_EQ(e.maxWanderingTime, 2.f) << "refilled to the template's budget";
    walked.push_back(legTime);
    legTime = 0.f;
  }
  ASSERT_EQ(walked.size(), 2u);
  for (float t : walked) EXPECT_NEAR(t, 2.f, tw.frameTime * 1.5f);
}

TEST(Wandering, TargetWithinHalfAUnitPassesOnAndRestsAtOnce) {
  // A wall 0.6 ahead puts point 0 0.4 behind the enemy: already there when it sets off.
  const uint32_t seed = SeedWithPatrolCount(2);
  const StartDraws draws = Replay(seed);
  TestWorld tw(seed);
  World& w = tw.world;
  AddFloor(w);
  AddWallAcross(w, Vec3(0.f), TryDirection(0.f, 0, 2), 0.6f);
  BuildNav(w);
  MinimalEnemy m = AddEnemy(w, "Z", Vec3(0.f), Type::Zombie, draws.turn, 0.f);
  Enemy& e = *m.enemy;
  tw.RunFrame();
  ASSERT_EQ(e.patrolPoints.size(), 2u);
  ASSERT_LE(Distance(m.root->Position(), e.target->Position()), 0.5f);

  while (e.currentZombieState == State::Idle) tw.RunFrame();
  ASSERT_EQ(e.currentZombieState, State::Wandering);
  const Vec3 at = m.root->Position();
  tw.RunFrame();  // the first Wandering step
  EXPECT_EQ(e.currentZombieState, State::Idle);
  EXPECT_EQ(e.currentPatrolPoint, 1);
  EXPECT_TRUE(e.target == e.patrolPoints[1].get());
  EXPECT_FLOAT_EQ(e.maxWanderingTime, 4.f);
  EXPECT_LT(Distance(m.root->Position(), at), 0.05f);
  EXPECT_FLOAT_EQ(e.restTimer, 0.f) << "the new rest starts from 0";
}

TEST(MainMenuCase, EnemiesWithoutAPlayerRestAndWanderForMinutes) {
  TestWorld tw(4242);
  World& w = tw.world;
  AddFloor(w, 60.f);
  AddWallAcross(w, Vec3(0.f), Vec3(1.f, 0.f, 0.f), 6.f);
  BuildNav(w);
  struct Watch {
    Enemy* enemy;
    Vec3 start;
    int rests = 0, walks = 0;
    State last = State::Idle;
    float farthest = 0.f;
  };
  std::vector<Watch> watch;
  const Vec3 spots[] = {{-4.f, 0.f, -4.f}, {3.f, 0.f, 3.f}, {-5.f, 0.f, 6.f}, {2.f, 0.f, -7.f}};
  for (int i = 0; i < 4; ++i) {
    const Template& t = i % 2 ? content::SkeletonTemplate() : content::ZombieTemplate();
    Entity& e = w.Spawn(t, spots[i], AngleAxis(0.f, kUp));
    watch.push_back({e.Get<Enemy>(), spots[i]});
  }
  for (int frame = 0; frame < 60 * 180; ++frame) {
    tw.RunFrame();
    for (Watch& x : watch) {
      const State s = x.enemy->currentZombieState;
      ASSERT_TRUE(s == State::Idle || s == State::Wandering) << "frame " << frame;
      if (s != x.last) (s == State::Idle ? x.rests : x.walks) += 1;
      x.last = s;
      const Vec3 p = x.enemy->entity().Position();
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
      x.farthest = std::max(x.farthest, Flat(p, x.start));
    }
  }
  for (const Watch& x : watch) {
    EXPECT_FALSE(x.enemy->playerDetected);
    EXPECT_FALSE(x.enemy->player);
    EXPECT_GE(x.walks, 20) << "wandered on and on";
    EXPECT_GE(x.rests, 20);
    EXPECT_GT(x.farthest, 1.f);
    EXPECT_LT(x.farthest, 6.f) << "stays among its own points";
    EXPECT_TRUE(x.enemy->isAlive);
  }
  EXPECT_TRUE(tw.lines.empty()) << tw.lines.front();
}
