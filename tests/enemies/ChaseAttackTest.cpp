// Noticing the player through the detector sphere, chasing, the three-dimensional attack
// range, the attack rhythm and the stopping distances.
#include <gtest/gtest.h>

#include "tests/enemies/EnemyScene.h"

using namespace enemytest;

namespace {

struct ChaseScene : ::testing::Test {
  static constexpr uint32_t kSeed = 99;
  TestWorld tw{kSeed};
  World& w = tw.world;
  void SetUp() override {
    AddFloor(w);
    BuildNav(w);
  }
  // An enemy at the origin facing +Z-ish (heading 0) after its start step.
  MinimalEnemy Start(Type type = Type::Zombie) {
    MinimalEnemy m = AddEnemy(w, "Z", Vec3(0.f), type, Replay(kSeed, type).turn, 0.f);
    tw.RunFrame();
    return m;
  }
  // Runs frames until `pred` holds; false after `limit` frames.
  template <class P>
  bool RunUntil(P pred, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (pred()) return true;
      tw.RunFrame();
    }
    return pred();
  }
};

}  // namespace

TEST_F(ChaseScene, DetectorWakesOnPlayerAndProjectileTagsOnly) {
  struct Case {
    const char* tag;
    bool wakes;
  };
  for (const Case c : {Case{"Player", true}, Case{"Projectile", true}, Case{"Enemy", false},
                       Case{"Pickup", false}, Case{"Untagged", false}}) {
    SCOPED_TRACE(c.tag);
    TestWorld local(kSeed);
    World& lw = local.world;
    AddFloor(lw);
    BuildNav(lw);
    MinimalEnemy m = AddEnemy(lw, "Z", Vec3(0.f));
    Entity& ball = lw.CreateEntity("Visitor");
    ball.SetTag(c.tag);
    ball.SetPosition(Vec3(15.f, 1.f, 15.f));
    ball.Add<SphereCollider>(0.3f);
    ball.Add<RigidBody>().SetKinematic(true);
    local.RunFrames(5);
    ASSERT_FALSE(m.enemy->playerDetected);
    Entity* detector = m.root->FindChild("Detector");
    ASSERT_NE(detector, nullptr);
    // Inside the sphere but more than the attack range away from the enemy.
    ball.SetPosition(detector->Position() + Vec3(0.f, 1.f, 0.f));
    local.RunFrames(3);
    EXPECT_EQ(m.enemy->playerDetected, c.wakes);
    EXPECT_EQ(m.enemy->currentZombieState == State::Chasing, c.wakes);
    EXPECT_FLOAT_EQ(m.enemy->thisAgent->stoppingDistance, c.wakes ? 0.9f : 0.f);
  }
}

TEST_F(ChaseScene, DetectionFindsThePlayerAndSetsTheStoppingDistanceByType) {
  struct Case {
    Type type;
    float stopping;
    float range;
  };
  for (const Case c : {Case{Type::Zombie, 0.9f, 1.2f}, Case{Type::Skeleton, 1.0f, 1.5f}}) {
    SCOPED_TRACE(c.type == Type::Zombie ? "zombie" : "skeleton");
    TestWorld local(kSeed);
    World& lw = local.world;
    AddFloor(lw);
    BuildNav(lw);
    MinimalEnemy m = AddEnemy(lw, "Z", Vec3(0.f), c.type);
    local.RunFrame();
    // The player arrives after the enemy's start step, as it does in a level.
    RecordingPlayer& player = AddPlayer(lw, Vec3(6.f, 0.f, 0.f));
    local.RunFrames(3);
    EXPECT_FALSE(m.enemy->playerController) << "not looked up again before detection";
    EXPECT_FLOAT_EQ(m.enemy->attackRange, c.range);
    m.enemy->PlayerDetected();
    EXPECT_TRUE(m.enemy->playerController == &player);
    EXPECT_TRUE(m.enemy->player == &player.entity());
    EXPECT_FLOAT_EQ(m.enemy->thisAgent->stoppingDistance, c.stopping);
    EXPECT_LT(c.stopping, c.range);
  }
}

TEST_F(ChaseScene, ChasesAtSpeedTwoAndAttacksWithinRange) {
  MinimalEnemy m = Start();
  Enemy& e = *m.enemy;
  RecordingPlayer& player = AddPlayer(w, Vec3(0.f, 0.f, 12.f));
  e.PlayerDetected();
  tw.RunFrame();
  EXPECT_EQ(e.currentZombieState, State::Chasing) << "switches at the end of the Idle step";
  tw.RunSeconds(1.5);
  ASSERT_EQ(e.currentZombieState, State::Chasing);
  EXPECT_FLOAT_EQ(e.thisAgent->speed, 2.f);
  EXPECT_FALSE(e.thisAgent->IsStopped());
  EXPECT_LT(Distance(e.thisAgent->Destination(), player.entity().Position()), 0.05f);
  EXPECT_GT(m.animator->GetFloat("Speed"), 0.9f);
  const Vec3 a = m.root->Position();
  tw.RunSeconds(1.0);
  EXPECT_NEAR(Distance(m.root->Position(), a), 2.f, 0.15f) << "running at 2 units a second";

  ASSERT_TRUE(RunUntil([&] { return e.currentZombieState == State::Attacking; }));
  EXPECT_LT(Distance(m.root->Position(), player.entity().Position()), 1.2f);
  tw.RunSeconds(1.0);
  EXPECT_EQ(e.currentZombieState, State::Attacking);
  EXPECT_TRUE(e.thisAgent->IsStopped());
  EXPECT_LT(glm::length(e.thisAgent->Velocity()), 0.01f);
  EXPECT_LT(m.animator->GetFloat("Speed"), 0.05f);

  // Once detected it never rests again: the player walking off starts a new chase.
  player.entity().SetPosition(Vec3(8.f, 0.f, 0.f));
  tw.RunFrame();
  EXPECT_EQ(e.currentZombieState, State::Chasing);
  ASSERT_TRUE(RunUntil([&] { return e.currentZombieState == State::Attacking; }));
}

TEST_F(ChaseScene, RangeIsMeasuredInThreeDimensions) {
  // The player 1.0 above the enemy's origin and 0.8 to its side is 1.28 away: outside a
  // zombie's range of 1.2, inside a skeleton's 1.5.
  struct Case {
    Type type;
    State expected;
  };
  for (const Case c : {Case{Type::Zombie, State::Chasing}, Case{Type::Skeleton, State::Attacking}}) {
    SCOPED_TRACE(c.type == Type::Zombie ? "zombie" : "skeleton");
    TestWorld local(kSeed);
    World& lw = local.world;
    AddFloor(lw);
    BuildNav(lw);
    MinimalEnemy m = AddEnemy(lw, "Z", Vec3(0.f), c.type);
    RecordingPlayer& player = AddPlayer(lw, Vec3(0.8f, 1.f, 0.f));
    local.RunFrame();
    m.enemy->PlayerDetected();
    local.RunFrames(30);
    ASSERT_NEAR(Distance(m.root->Position(), player.entity().Position()), 1.28f, 0.02f);
    EXPECT_EQ(m.enemy->currentZombieState, c.expected);
    if (c.expected == State::Attacking) {
      // It turns toward the player, tilting up to face it.
      local.RunSeconds(2.0);
      const Vec3 to = glm::normalize(player.entity().Position() - m.root->Position());
      EXPECT_GT(glm::dot(m.root->Forward(), to), 0.99f);
      EXPECT_GT(m.root->Forward().y, 0.7f);
    }
  }
}

TEST_F(ChaseScene, AfterATiltedAttackTurnTheChaseRunsUprightWithItsDetector) {
  // Attacking a player above it tilts the skeleton; once the player is out of range it
  // chases again, standing upright with its detector level, whichever way it went back.
  struct Case {
    const char* what;
    bool viaHit;
  };
  for (const Case c : {Case{"out of range", false}, Case{"after a hit", true}}) {
    SCOPED_TRACE(c.what);
    TestWorld local(kSeed);
    World& lw = local.world;
    AddFloor(lw);
    BuildNav(lw);
    MinimalEnemy m = AddEnemy(lw, "Z", Vec3(0.f), Type::Skeleton);
    RecordingPlayer& player = AddPlayer(lw, Vec3(0.8f, 1.f, 0.f));
    local.RunFrame();
    m.enemy->PlayerDetected();
    local.RunSeconds(2.0);
    ASSERT_EQ(m.enemy->currentZombieState, State::Attacking);
    ASSERT_GT(m.root->Forward().y, 0.7f);

    player.entity().SetPosition(Vec3(-6.f, 0.f, 0.f));
    if (c.viaHit) m.enemy->currentZombieState = State::Hit;
    local.RunSeconds(0.5);
    ASSERT_EQ(m.enemy->currentZombieState, State::Chasing);
    EXPECT_NEAR(m.root->Up().y, 1.f, 1e-5f);
    EXPECT_NEAR(m.root->Forward().y, 0.f, 1e-5f);
    Entity* detector = m.root->FindChild("Detector");
    ASSERT_NE(detector, nullptr);
    EXPECT_NEAR(detector->Position().y, m.root->Position().y, 1e-3f);
    EXPECT_NEAR(Flat(detector->Position(), m.root->Position()), 4.f, 1e-3f);
  }
}

TEST_F(ChaseScene, HitStandsStillForItsDurationThenChases) {
  MinimalEnemy m = Start();
  Enemy& e = *m.enemy;
  AddPlayer(w, Vec3(0.f, 0.f, 10.f));
  e.PlayerDetected();
  tw.RunSeconds(1.0);
  ASSERT_EQ(e.currentZombieState, State::Chasing);
  e.currentZombieState = State::Hit;  // as a hit that does not kill leaves it
  int hitSteps = 0;
  while (e.currentZombieState == State::Hit && hitSteps < 100) {
    tw.RunFrame();
    ++hitSteps;
    EXPECT_TRUE(e.thisAgent->IsStopped());
  }
  EXPECT_EQ(e.currentZombieState, State::Chasing);
  EXPECT_GE(hitSteps * tw.frameTime, 0.2f - 1e-4f);
  EXPECT_LT(hitSteps * tw.frameTime, 0.2f + tw.frameTime);
  EXPECT_FLOAT_EQ(e.hitTimer, 0.f) << "ready for the next hit";
  tw.RunFrame();
  EXPECT_FALSE(e.thisAgent->IsStopped()) << "running again";
}

TEST_F(ChaseScene, AttackEveryAttackRateAndTheCycleSurvivesLeavingRange) {
  MinimalEnemy m = Start();
  Enemy& e = *m.enemy;
  Animator& anim = *m.animator;
  RecordingPlayer& player = AddPlayer(w, Vec3(0.6f, 0.f, 0.f));
  e.PlayerDetected();
  const float dt = tw.frameTime;

  // Counts Attacking steps (frames that start and end Attacking) until "Attack" is set.
  auto attackingStepsToTrigger = [&](int limit) {
    int steps = 0;
    for (int i = 0; i < limit; ++i) {
      const State before = e.currentZombieState;
      tw.RunFrame();
      if (before == State::Attacking && e.currentZombieState == State::Attacking) ++steps;
      if (anim.GetBool("Attack")) {
        anim.ResetTrigger("Attack");
        return steps;
      }
    }
    return -1;
  };

  const int first = attackingStepsToTrigger(200);
  ASSERT_GT(first, 0);
  EXPECT_GE(first * dt, 0.66f - 1e-4f);
  EXPECT_LT(first * dt, 0.66f + dt);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(attackingStepsToTrigger(200), first) << "fixed rhythm";

  // 0.5 s into the next cycle the player steps away; the enemy chases, and the cycle
  // goes on from where it was when it comes back into range.
  for (int i = 0; i < 30; ++i) tw.RunFrame();
  ASSERT_FALSE(anim.GetBool("Attack"));
  const float kept = e.currentAttack;
  EXPECT_NEAR(kept, 0.5f, 1e-3f);
  player.entity().SetPosition(m.root->Position() + Vec3(0.f, 0.f, 6.f));
  tw.RunSeconds(0.5);
  ASSERT_EQ(e.currentZombieState, State::Chasing);
  EXPECT_FLOAT_EQ(e.currentAttack, kept);
  EXPECT_FALSE(anim.GetBool("Attack"));
  player.entity().SetPosition(m.root->Position() + Vec3(0.5f, 0.f, 0.f));
  const int rest = attackingStepsToTrigger(200);
  ASSERT_GT(rest, 0);
  EXPECT_EQ(30 + rest, first) << "0.16 s after coming back, not a full cycle";
}
