// The real zombie and skeleton templates, spawned on a floor with a built navigation mesh.
#include <gtest/gtest.h>

#include "content/EnemyTemplates.h"
#include "enemies/DamageTaker.h"
#include "enemies/Detector.h"
#include "platform/physics/RagdollJoint.h"
#include "tests/enemies/EnemyScene.h"

using namespace enemytest;

namespace {

// One row for each enemy template, so the same checks run for both. make is a function pointer
// called inside the tests, which keeps the table from building any template during static
// initialisation. The name only labels failures.
struct Kind {
  const char* name;
  Type type;
  const Template& (*make)();
};
const Kind kKinds[] = {{"zombie", Type::Zombie, &content::ZombieTemplate},
                       {"skeleton", Type::Skeleton, &content::SkeletonTemplate}};

}  // namespace

TEST(Templates, StartStepSetsUpSkinsHitZonesAndDetector) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    TestWorld tw(3);
    World& w = tw.world;
    AddFloor(w);
    BuildNav(w);
    Entity& root = w.Spawn(k.make(), Vec3(1.f, 0.f, 2.f), Quat(1.f, 0.f, 0.f, 0.f));
    tw.RunFrame();
    Enemy& e = *root.Get<Enemy>();
    EXPECT_EQ(e.thisEnemyType, k.type);

    // Two skins: the first shown, the second hidden.
    std::vector<Entity*> skins;
    // The flag makes the search include inactive objects; without it the hidden skin would not be
    // found and the count would be 1.
    for (Entity* c : root.Children())
      if (c->GetInChildren<SkinRenderer>(true)) skins.push_back(c);
    ASSERT_EQ(skins.size(), 2u);
    EXPECT_TRUE(skins[0]->ActiveSelf());
    EXPECT_FALSE(skins[1]->ActiveSelf());
    ASSERT_FALSE(e.zombies.empty());
    EXPECT_EQ(e.zombies[0]->entity().Parent(), skins[0]);
    EXPECT_TRUE(e.thisAnimator == skins[0]->Get<Animator>());

    // Hit zones: every body of the active skin, kinematic, without gravity, tagged.
    const auto bodies = skins[0]->GetAllInChildren<RigidBody>();
    ASSERT_FALSE(bodies.empty());
    ASSERT_EQ(e.rigidBodies.size(), bodies.size());
    // Comparing index by index also fixes the order of rigidBodies, beyond its contents.
    for (size_t i = 0; i < bodies.size(); ++i) {
      const RigidBody& b = *bodies[i];
      SCOPED_TRACE(b.entity().Name());
      EXPECT_TRUE(e.rigidBodies[i] == &b) << "in hierarchy order";
      // Kinematic bodies follow the animated bones while the enemy lives. Kill later makes these
      // same bodies dynamic, which is what turns them into a ragdoll.
      EXPECT_TRUE(b.IsKinematic());
      EXPECT_FALSE(b.UseGravity());
      EXPECT_EQ(b.entity().Tag(), "Enemy");
      EXPECT_NE(b.entity().Get<game::DamageTaker>(), nullptr);
      if (auto* joint = b.entity().Get<RagdollJoint>()) {
        EXPECT_FLOAT_EQ(joint->projectionDistance, 0.4f);
      }
    }
    // The second skin is inactive, so its bodies have to be asked for explicitly or the loop would
    // pass without looking at one.
    for (RigidBody* b : skins[1]->GetAllInChildren<RigidBody>(true))
      EXPECT_NE(b->entity().Tag(), "Enemy") << "the hidden skin is no hit zone";

    // The detector sphere: 4 ahead, radius 7, a trigger on layer 2, reporting to its enemy.
    Entity* detector = root.FindChild("Detector");
    ASSERT_NE(detector, nullptr);
    EXPECT_EQ(detector->Layer(), 2);
    auto* sphere = detector->Get<SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(sphere->IsTrigger());
    EXPECT_FLOAT_EQ(sphere->Radius(), 7.f);
    EXPECT_LT(Distance(detector->Position(), root.Position() + root.Forward() * 4.f), 1e-3f);
    // The link to the enemy is read only after a second frame, which leaves room for a detector
    // that sets it in a step of its own.
    tw.RunFrame();
    ASSERT_NE(detector->Get<game::Detector>(), nullptr);
    EXPECT_TRUE(detector->Get<game::Detector>()->thisEnemy == &e);

    EXPECT_NE(root.Get<NavAgent>(), nullptr);
    EXPECT_FLOAT_EQ(e.thisAgent->radius, 0.3f);
    EXPECT_NE(e.thisAudioSource.get(), nullptr);
    EXPECT_FALSE(e.patrolPoints.empty());
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(tw.lines.empty()) << tw.lines.front();
  }
}

TEST(Templates, DeathStyleAndRangeByType) {
  // Skeletons always ragdoll; a zombie bursts into gibs on a gib draw of 1 and is a
  // ragdoll on 0. The draw comes from the replayed start draws of the seed.
  struct Case {
    const char* what;
    Type type;
    int gibDraw;  // -1: any
    bool gibs, ragdoll;
    float range;
  };
  const Case cases[] = {{"skeleton", Type::Skeleton, -1, false, true, 1.5f},
                        {"zombie, gib draw 0", Type::Zombie, 0, false, true, 1.2f},
                        {"zombie, gib draw 1", Type::Zombie, 1, true, false, 1.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A skeleton's outcome does not depend on the draw, so a fixed seed will do. For a zombie the
    // seed is searched for by replaying the start draws for that type until the gib draw matches.
    const uint32_t seed =
        c.gibDraw < 0 ? 11u : SeedWhere([&](const StartDraws& d) { return d.gibDraw == c.gibDraw; }, c.type);
    TestWorld tw(seed);
    World& w = tw.world;
    AddFloor(w);
    BuildNav(w);
    const Template& t = c.type == Type::Zombie ? content::ZombieTemplate() : content::SkeletonTemplate();
    Enemy& e = *w.Spawn(t, Vec3(0.f), Quat(1.f, 0.f, 0.f, 0.f)).Get<Enemy>();
    // Starting from the opposite value proves where the result comes from: the case with gib draw
    // 1 begins with false and must read true after the frame.
    e.gibs = !c.gibs;  // the start step overwrites what the template gave
    tw.RunFrame();
    EXPECT_EQ(e.gibs, c.gibs);
    EXPECT_EQ(e.ragdoll, c.ragdoll) << "a gib zombie keeps the template's ragdoll flag (off)";
    EXPECT_FLOAT_EQ(e.attackRange, c.range);
  }
}

TEST(Templates, AttackClipEventReachesThePlayer) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    TestWorld tw(4);
    World& w = tw.world;
    AddFloor(w);
    BuildNav(w);
    // Eight units is far beyond the attack ranges of 1.2 and 1.5, so the hit expected below comes
    // from the clip's event alone, with no range test at the moment of the strike.
    RecordingPlayer& player = AddPlayer(w, Vec3(0.f, 0.f, 8.f));
    Enemy& e = *w.Spawn(k.make(), Vec3(0.f), Quat(1.f, 0.f, 0.f, 0.f)).Get<Enemy>();
    tw.RunFrames(2);
    ASSERT_TRUE(e.playerController == &player);
    // The enemy must be idle, so that the one hit belongs to the trigger set by hand and not to an
    // attack of its own.
    ASSERT_EQ(e.currentZombieState, State::Idle);
    e.thisAnimator->SetTrigger("Attack");
    tw.RunSeconds(0.2);
    EXPECT_EQ(e.thisAnimator->CurrentState(), "Attack");
    EXPECT_TRUE(player.hits.empty()) << "the strike lands partway through the clip";
    // Together with the 0.2 seconds before, this places the strike between 0.2 and 0.7 seconds
    // after the trigger, with no second one in that time.
    tw.RunSeconds(0.5);
    ASSERT_EQ(player.hits.size(), 1u);
    EXPECT_EQ(player.hits[0].damage, 15);
  }
}

TEST(Templates, ZombieNoticesAPlayerWalkingInAndKeepsHittingIt) {
  TestWorld tw(6);
  World& w = tw.world;
  AddFloor(w);
  BuildNav(w);
  Enemy& e = *w.Spawn(content::ZombieTemplate(), Vec3(0.f), Quat(1.f, 0.f, 0.f, 0.f)).Get<Enemy>();
  RecordingPlayer& player = AddPlayer(w, Vec3(30.f, 0.f, 30.f), true);
  tw.RunSeconds(0.5);
  ASSERT_FALSE(e.playerDetected);
  // Within 3 units of the enemy lies inside its sphere whichever way it faces.
  player.entity().SetPosition(e.entity().Position() + Vec3(2.5f, 0.f, 0.f));
  tw.RunSeconds(0.2);
  ASSERT_TRUE(e.playerDetected);
  tw.RunSeconds(6.0);
  EXPECT_EQ(e.currentZombieState, State::Attacking);
  // Six hits span five gaps of 0.66, about 3.3 seconds, which leaves some 2.7 of the 6 for closing
  // in and the first strike.
  ASSERT_GE(player.hits.size(), 6u);
  for (size_t i = 1; i < player.hits.size(); ++i) {
    EXPECT_EQ(player.hits[i].damage, 15);
    // Hit times fall on whole frames, so the gap may be off by a few of them; the tolerance is
    // counted in frames for that reason.
    EXPECT_NEAR(player.hits[i].time - player.hits[i - 1].time, 0.66, 2.5 * tw.frameTime);
  }
}
