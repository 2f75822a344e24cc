// Hit zones and the enemy's damage: how a zone classes itself, how it routes pellets and
// blasts, flinching, the three deaths, shot-off heads and arms.
#include <gtest/gtest.h>

#include <cmath>

#include "content/BloodEffects.h"
#include "level/GameLayers.h"
#include "level/Rotator.h"
#include "platform/render/ParticleEffect.h"
#include "tests/enemies/DamageScene.h"

using namespace enemytest;

namespace {
// A zone that comes off is shrunk to nothing, not destroyed, so its entity can still be examined
// afterwards.
bool Off(const Entity& zone) { return glm::length(zone.LocalScale()) < 1e-6f; }
bool ColliderOn(const Entity& e) { return e.Get<Collider>() && e.Get<Collider>()->Enabled(); }
// The pivot hangs beside the zone, under the same parent, so it does not shrink with the zone. A
// zone without a parent gives null.
Entity* PivotOf(const Entity& zone) {
  return zone.Parent() ? zone.Parent()->FindChild("Blood Pivot") : nullptr;
}
}  // namespace

// Matching is case-sensitive: "head" and "leftarm" count as plain zones. Head wins over Arm in
// "HeadArm", and "Spine1Arm" is torso and stays on despite its Arm.
TEST(HitZones, NamesDecideTheDamageAndWhatComesOff) {
  struct Case {
    const char* name;
    bool head, torso;
    int pelletLoss;  // from a pellet worth 3.4
    bool comesOff;
  };
  const Case cases[] = {
      {"Head", true, false, 100, true},       {"HeadArm", true, false, 100, true},
      {"Spine1", false, true, 3, false},      {"Hips", false, true, 3, false},
      {"Spine1Arm", false, true, 3, false},   {"Spine2", false, false, 1, false},
      {"LeftArm", false, false, 1, true},     {"UpperArm_R", false, false, 1, true},
      {"leftarm", false, false, 1, false},    {"LeftUpLeg", false, false, 1, false},
      {"head", false, false, 1, false},
  };
  std::vector<std::string> names;
  for (const Case& c : cases) names.push_back(c.name);
  for (bool explosion : {false, true}) {
    SCOPED_TRACE(explosion ? "blast" : "pellet");
    TestWorld tw(5);
    World& w = tw.world;
    MinimalEnemy m = AddZonedEnemy(w, names);
    tw.RunFrames(2);
    Enemy& e = *m.enemy;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // Refilled for every zone, so the loss can be read as a difference from 10000 and even a
      // head pellet's 100 does not kill.
      e.currentHealth = 10000;
      DamageTaker* zone = ZoneNamed(e, c.name);
      ASSERT_NE(zone, nullptr);
      EXPECT_EQ(zone->IsHead(), c.head);
      EXPECT_EQ(zone->IsTorso(), c.torso);
      EXPECT_EQ(zone->entity().Layer(), LayerIndex(game::Layer::Enemy));
      EXPECT_EQ(zone->GetEnemy(), &e);
      zone->TakeDamage(3.4f, explosion);
      // A blast ignores the zone's class: 3.4 costs 3 everywhere. A pellet of 3.4 costs 100 on a
      // head, 3 on a torso and 1 elsewhere.
      EXPECT_EQ(10000 - e.currentHealth, explosion ? 3 : c.pelletLoss);
      const bool off = !explosion && c.comesOff;
      EXPECT_EQ(Off(zone->entity()), off);
      EXPECT_EQ(ColliderOn(zone->entity()), !off);
      EXPECT_EQ(PivotOf(zone->entity()) != nullptr, off) << "no gush template, but a pivot all the same";
      if (Entity* pivot = PivotOf(zone->entity())) {
        EXPECT_NE(pivot->Get<game::Rotator>(), nullptr);
        pivot->SetName("Old Pivot");  // so the next zone's pivot is found afresh
      }
    }
  }
}

TEST(HitZones, NonLethalHitMakesTheEnemyFlinchFromAnyState) {
  for (State from : {State::Idle, State::Wandering, State::Chasing, State::Attacking, State::Hit, State::Dead}) {
    SCOPED_TRACE(static_cast<int>(from));
    TestWorld tw(6);
    World& w = tw.world;
    AddFloor(w);
    BuildNav(w);
    RecordingPlayer& player = AddPlayer(w, Vec3(0.f, 0.f, 6.f));
    MinimalEnemy m = AddZonedEnemy(w, {"Spine1"});
    tw.RunFrames(2);
    Enemy& e = *m.enemy;
    // Only the state is overwritten and isAlive stays true, so even the Dead row still takes the
    // hit and goes to Hit.
    e.currentZombieState = from;
    ZoneNamed(e, "Spine1")->TakeDamage(99.9f, false);
    EXPECT_EQ(e.currentHealth, 1) << "99.9 floors to 99";
    EXPECT_EQ(e.currentZombieState, State::Hit);
    EXPECT_TRUE(m.animator->GetBool("Hit"));
    EXPECT_TRUE(e.playerDetected);
    EXPECT_TRUE(e.playerController == &player);
    // Death is what switches the root collider off; a flinch must leave it on so that the enemy
    // can still be hit.
    EXPECT_TRUE(m.root->Get<Collider>()->Enabled());
  }
}

TEST(HitZones, ZoneWithoutEnemyAndDeadEnemiesIgnoreHits) {
  TestWorld tw(7);
  World& w = tw.world;
  Entity& loose = w.CreateEntity("Head");
  loose.Add<BoxCollider>(Vec3(0.2f));
  loose.Add<RigidBody>().SetKinematic(true);
  auto& zone = loose.Add<DamageTaker>();
  // With a marker as the gush, any gush this zone spawned would show up in the count by tag.
  zone.bloodGush = Marker("Gush", "Gush");
  MinimalEnemy m = AddZonedEnemy(w, {"Head"});
  tw.RunFrames(2);
  EXPECT_EQ(zone.GetEnemy(), nullptr);
  zone.TakeDamage(50.f, false);
  zone.TakeDamage(50.f, true);
  zone.Detect();
  EXPECT_FALSE(Off(loose)) << "no enemy: nothing happens";
  EXPECT_EQ(CountTagged(w, "Gush"), 0u);

  // Once the Dead step cleared isAlive, the zones take nothing.
  m.enemy->isAlive = false;
  // On a live enemy this pellet would cost 100 and take the head off, so unchanged health and
  // scale show that isAlive alone stops it.
  DamageTaker* head = ZoneNamed(*m.enemy, "Head");
  head->TakeDamage(50.f, false);
  EXPECT_EQ(m.enemy->currentHealth, 100);
  EXPECT_FALSE(Off(head->entity()));
}

TEST(HitZones, DetectWakesTheZonesEnemy) {
  TestWorld tw(8);
  MinimalEnemy m = AddZonedEnemy(tw.world, {"LeftUpLeg"});
  tw.RunFrames(2);
  // No damage is dealt, so the call by itself has to wake the enemy.
  ZoneNamed(*m.enemy, "LeftUpLeg")->Detect();
  EXPECT_TRUE(m.enemy->playerDetected);
}

// The real zombie killed every way: which death each flag pair and hit gives.
TEST(EnemyDeath, GibsRagdollOrAnimationByFlagsAndHit) {
  // The three are told apart by their traces: gibs destroy the bones and spawn a burst, a ragdoll
  // frees the bodies and stops the animator, and an animation sets the Dead trigger.
  enum class Death { Gibs, Ragdoll, Animation };
  struct Case {
    const char* label;
    bool gibs, ragdoll;
    const char* zone;
    bool explosion;
    float damage;
    Death death;
  };
  // A pellet to the head kills with as little as 1.5 but never gibs, whatever the flags. A blast
  // on the head is no head shot, so it can gib. With both flags set, a torso pellet gibs and does
  // not ragdoll.
  const Case cases[] = {
      {"skeleton-like, head pellet", false, true, "Head", false, 1.5f, Death::Ragdoll},
      {"gib zombie with ragdoll, head pellet", true, true, "Head", false, 1.5f, Death::Ragdoll},
      {"gib zombie without ragdoll, head pellet", true, false, "Head", false, 51.f, Death::Animation},
      {"gib zombie, blast over the head", true, false, "Head", true, 100.f, Death::Gibs},
      {"gib zombie, torso pellet", true, true, "Spine1", false, 100.f, Death::Gibs},
      {"no flags, torso pellet", false, false, "Hips", false, 100.f, Death::Animation},
      {"ragdoll zombie, blast on a leg", false, true, "LeftUpLeg", true, 100.f, Death::Ragdoll},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TestWorld tw(9);
    World& w = tw.world;
    AddFloor(w);
    BuildNav(w);
    AddPlayer(w, Vec3(0.f, 0.f, 20.f));
    RealZombie z = SpawnZombie(tw);
    Enemy& e = *z.enemy;
    e.gibs = c.gibs;
    e.ragdoll = c.ragdoll;
    const int layerBefore = z.root->Layer();
    // The layer has to start away from 0, or finding it at 0 after the death would prove nothing.
    ASSERT_NE(layerBefore, 0);
    DamageTaker* zone = z.Zone(c.zone);
    ASSERT_NE(zone, nullptr);
    // No frame runs between this hit and the checks, so they see what the hit does at once, before
    // the Dead step.
    zone->TakeDamage(c.damage, c.explosion);

    EXPECT_EQ(e.currentZombieState, State::Dead);
    EXPECT_TRUE(e.isAlive) << "cleared by the Dead step";
    EXPECT_FALSE(z.root->Get<Collider>()->Enabled());
    EXPECT_EQ(z.root->Layer(), 0);
    EXPECT_EQ(Off(zone->entity()), !c.explosion && std::string(c.zone) == "Head");

    size_t explosions = 0;
    for (ParticleEffect* p : w.FindAll<ParticleEffect>())
      if (p->entity().Name() == "BloodExplosion") {
        ++explosions;
        EXPECT_EQ(p->entity().Parent(), nullptr);
        EXPECT_LT(Distance(p->entity().Position(), z.root->Position() + Vec3(0.f, 1.f, 0.f)), 1e-4f);
      }
    EXPECT_EQ(explosions, c.death == Death::Gibs ? 1u : 0u);
    for (auto& body : e.rigidBodies) {
      ASSERT_TRUE(body);
      SCOPED_TRACE(body->entity().Name());
      // Destruction is only pending at this point, so the bodies can still be read below even
      // after a gib death.
      EXPECT_EQ(body->entity().IsPendingDestroy(), c.death == Death::Gibs);
      const bool live = c.death == Death::Ragdoll;
      EXPECT_EQ(!body->IsKinematic(), live);
      EXPECT_EQ(body->UseGravity(), live);
      if (live) {
        EXPECT_EQ(body->GetCollisionDetection(), CollisionDetection::ContinuousDynamic);
      }
    }
    EXPECT_EQ(e.thisAnimator->Enabled(), c.death != Death::Ragdoll);
    if (c.death == Death::Animation) {
      EXPECT_TRUE(e.thisAnimator->GetBool("Dead"));
      const int which = e.thisAnimator->GetInt("RandomDeath");
      EXPECT_TRUE(which == 0 || which == 1) << which;
    }
  }
}

TEST(EnemyDeath, HeadShotKillsAtAnyRangeButNeverByGibs) {
  for (float distance : {0.3f, 3.f, 30.f, 300.f}) {
    for (bool ragdoll : {true, false}) {
      SCOPED_TRACE(testing::Message() << "distance " << distance << (ragdoll ? " ragdoll" : " animation"));
      TestWorld tw(10);
      World& w = tw.world;
      MinimalEnemy m = AddZonedEnemy(w, {"Spine1", "Head"});
      m.enemy->BloodExplosion = Marker("BloodExplosion", "Blood");
      tw.RunFrames(2);
      Enemy& e = *m.enemy;
      e.gibs = true;
      e.ragdoll = ragdoll;
      // The damage runs from about 167.7 at 0.3 down to about 1.17 at 300, yet each shot takes
      // exactly 100 and leaves 0.
      ZoneNamed(e, "Head")->TakeDamage(50.f / distance + 1.f, false);
      EXPECT_EQ(e.currentHealth, 0);
      EXPECT_EQ(e.currentZombieState, State::Dead);
      EXPECT_EQ(CountTagged(w, "Blood"), 0u);
      // Body 0 is Spine1, which was not shot, so this shows that the whole body goes limp and not
      // just the head.
      EXPECT_EQ(!e.rigidBodies[0]->IsKinematic(), ragdoll);
      EXPECT_EQ(m.animator->GetBool("Dead"), !ragdoll);
    }
  }
}

// A blast reaches each zone separately. The first 50 leaves 50 and a flinch, and the second brings
// health to 0 and kills. isAlive stays set until the Dead step, so the nine later hits run the gib
// death again: ten bursts, and 100 - 11 * 50 = -450.
TEST(EnemyDeath, GrenadeOverElevenZonesBurstsOncePerZoneFromTheSecond) {
  std::vector<std::string> names;
  for (int i = 0; i < 11; ++i) names.push_back("Bone" + std::to_string(i));
  TestWorld tw(11);
  World& w = tw.world;
  MinimalEnemy m = AddZonedEnemy(w, names);
  m.enemy->BloodExplosion = Marker("BloodExplosion", "Blood");
  tw.RunFrames(2);
  Enemy& e = *m.enemy;
  e.gibs = true;
  // Turned away from the world axes, so the lean check below holds only if the bursts follow the
  // enemy's own heading.
  m.root->SetRotation(AngleAxis(35.f, kUp));
  std::vector<DamageTaker*> zones;
  for (auto& b : e.rigidBodies) zones.push_back(b->entity().Get<DamageTaker>());
  ASSERT_EQ(zones.size(), 11u);

  zones[0]->TakeDamage(50.f, true);
  EXPECT_EQ(e.currentHealth, 50);
  EXPECT_EQ(e.currentZombieState, State::Hit);
  for (size_t i = 1; i < zones.size(); ++i) zones[i]->TakeDamage(50.f, true);
  EXPECT_EQ(e.currentHealth, -450);
  EXPECT_EQ(e.currentZombieState, State::Dead);
  const auto bursts = w.FindAllByTag("Blood");
  ASSERT_EQ(bursts.size(), 10u);
  // Each points up, leaning at most 7 degrees toward the enemy's front or back.
  for (Entity* b : bursts) {
    const Vec3 f = b->Forward();
    // The cosine of 7 degrees is about 0.9925. A zero component along the enemy's right means
    // there is no sideways lean.
    EXPECT_GE(glm::dot(f, kUp), std::cos(glm::radians(7.f)) - 1e-4f);
    EXPECT_NEAR(glm::dot(f, m.root->Right()), 0.f, 1e-4f);
  }
  // This frame runs the Dead step, which removes the enemy.
  tw.RunFrame();
  EXPECT_EQ(w.FindAllByTag("Blood").size(), 10u) << "the bursts outlive the enemy";
  EXPECT_TRUE(w.FindAll<Enemy>().empty());
}

TEST(EnemyDeath, GibsWithoutBloodExplosionStillRemoveTheBones) {
  TestWorld tw(12);
  World& w = tw.world;
  MinimalEnemy m = AddZonedEnemy(w, {"Spine1", "LeftArm"});
  tw.RunFrames(2);
  m.enemy->gibs = true;
  // The arm is not the zone that is shot, so its disappearance has to come from the gib death. The
  // Ref turns false once the entity is gone.
  const Ref<Entity> arm(m.enemy->rigidBodies[1]->entity());
  ZoneNamed(*m.enemy, "Spine1")->TakeDamage(100.f, false);
  m.enemy->SetPause(true);  // keep the enemy, to see the bones go on their own
  tw.RunFrame();
  EXPECT_FALSE(arm);
  // Still true because the pause kept the Dead step from running.
  EXPECT_TRUE(m.enemy->isAlive);
}

TEST(EnemyDeath, StrongerEnemySurvivesHeadlessAndFightsOn) {
  TestWorld tw(13);
  World& w = tw.world;
  AddFloor(w);
  BuildNav(w);
  AddPlayer(w, Vec3(0.f, 0.f, 5.f));
  RealZombie z = SpawnZombie(tw);
  Enemy& e = *z.enemy;
  // Above the 100 that a head pellet costs: 160 - 100 - 1 for the arm leaves 59.
  e.currentHealth = 160;
  DamageTaker* head = z.Zone("Head");
  DamageTaker* arm = z.Zone("LeftArm");
  ASSERT_TRUE(head && arm);
  ASSERT_TRUE(head->bloodGush == content::HeadBloodGushTemplate());
  head->TakeDamage(2.f, false);
  arm->TakeDamage(2.f, false);
  EXPECT_EQ(e.currentHealth, 59);
  EXPECT_EQ(e.currentZombieState, State::Hit);

  // The gush: at the stump, leaning 60 to 70 degrees back from the pivot's spin axis,
  // carried by a spinning pivot under the neck bone.
  Entity& neck = *head->entity().Parent();
  std::vector<Entity*> pivots;
  for (Entity* c : neck.Children())
    if (c->Name() == "Blood Pivot") pivots.push_back(c);
  ASSERT_EQ(pivots.size(), 2u) << "one each for the head and the arm, both under Spine1";
  // The head was shot first, so its pivot comes first among the children.
  Entity& pivot = *pivots[0];
  ASSERT_NE(pivot.Get<game::Rotator>(), nullptr);
  ASSERT_EQ(pivot.ChildCount(), 1u);
  Entity& gush = *pivot.Child(0);
  EXPECT_EQ(gush.Name(), "HeadBloodGush");
  EXPECT_LT(Distance(gush.Position(), head->entity().Position()), 1e-4f);
  // Measured from the head's up axis. Rounding can push the dot product just past 1, where acos
  // gives NaN, hence the clamp.
  const float lean = glm::degrees(std::acos(glm::clamp(glm::dot(gush.Forward(), head->entity().Up()), -1.f, 1.f)));
  EXPECT_GE(lean, 20.f - 1e-3f);
  EXPECT_LE(lean, 30.f + 1e-3f);

  // Taken before the second runs, as the turning pivot changes the gush's direction.
  const Vec3 gushAt = gush.Forward();
  tw.RunSeconds(1.0);
  EXPECT_EQ(e.currentZombieState, State::Chasing) << "the flinch is over";
  EXPECT_TRUE(Off(head->entity()));
  EXPECT_TRUE(Off(arm->entity())) << "stays off while it chases";
  EXPECT_FALSE(ColliderOn(head->entity()));
  EXPECT_GT(glm::length(gush.Forward() - gushAt), 0.1f) << "the gush sweeps around";
  for (const auto& skin : e.zombies)
    for (size_t i = 0; i < skin->bones.size(); ++i)
      if (skin->bones[i] == &head->entity()) {
        EXPECT_FALSE(skin->BoneVisible(i));
      }
}

// Both hits land before any frame, so isAlive is still set and the second one counts too. Head
// shots never gib, so it adds a ragdoll and no second burst.
TEST(EnemyDeath, TorsoKillThenHeadShotInOneVolleyRunsBothDeaths) {
  TestWorld tw(14);
  World& w = tw.world;
  MinimalEnemy m = AddZonedEnemy(w, {"Spine1", "Head"});
  m.enemy->BloodExplosion = Marker("BloodExplosion", "Blood");
  tw.RunFrames(2);
  Enemy& e = *m.enemy;
  e.gibs = true;
  e.ragdoll = true;
  // The first hit only marks the head for destruction, so it can still be shot and examined until
  // the next frame removes it.
  const Ref<Entity> head(e.rigidBodies[1]->entity());
  ZoneNamed(e, "Spine1")->TakeDamage(100.f, false);
  ZoneNamed(e, "Head")->TakeDamage(3.f, false);
  EXPECT_EQ(CountTagged(w, "Blood"), 1u) << "the gib steps, once";
  EXPECT_FALSE(e.rigidBodies[1]->IsKinematic()) << "then the head shot's ragdoll";
  EXPECT_TRUE(Off(*head));
  EXPECT_TRUE(head->IsPendingDestroy());
  tw.RunFrame();
  EXPECT_FALSE(head);
  EXPECT_EQ(CountTagged(w, "Blood"), 1u);
}
