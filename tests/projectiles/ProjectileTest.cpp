// Grenades and rockets on real Bullet: launch and thrust, the rocket's bounce, direct
// hits on hit zones, the life time, and a blast that touches only hit zones and gib parts.
#include <gtest/gtest.h>

#include "content/GibParts.h"
#include "enemies/ZombiePart.h"
#include "tests/projectiles/ProjectileScene.h"

using namespace projtest;

namespace {

// A copy of the game's grenade or rocket that stays where it is put until told otherwise.
Projectile& Still(World& w, const Template& t, Vec3 at, Vec3 dir = kForward) {
  // Gravity off and a ForceMultiplier of 0 leave nothing to move the shell. These fields are set
  // before its start step runs, and a test that changes others, such as DamageAmount or LifeTime,
  // should do so before the next frame too.
  Entity& e = Launch(w, t, at, dir);
  e.Get<RigidBody>()->SetUseGravity(false);
  auto& p = *e.Get<Projectile>();
  p.ForceMultiplier = 0.f;
  p.Explosion = Boom();
  return p;
}

Entity& LooseBox(World& w, const std::string& name, Vec3 at, float mass, int layer = kDefaultLayer) {
  Entity& e = w.CreateEntity(name);
  e.SetPosition(at);
  e.SetLayer(layer);
  e.Add<BoxCollider>(Vec3(0.4f));
  auto& body = e.Add<RigidBody>();
  body.SetMass(mass);
  // With gravity off and nothing touching it, the box keeps a velocity of zero until something
  // pushes it.
  body.SetUseGravity(false);
  return e;
}

}  // namespace

// The launch gives each rocket a speed of ForceMultiplier divided by its mass. Without
// AddForceOnce the thrust goes on in later steps, and the spiral spins the body as part of that
// thrust, so spiralling alone leaves the angular velocity at zero.
TEST(ProjectileFlight, ThrustOnlyWhenNotLaunchedOnce) {
  struct Case {
    bool addForceOnce, spiralling;
    bool speedsUp, spins;
  };
  const Case cases[] = {
      {true, false, false, false},
      {true, true, false, false},  // spiralling alone adds nothing without thrust
      {false, false, true, false},
      {false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "once " << c.addForceOnce << " spiral " << c.spiralling);
    ShotScene s;
    Entity& e = Launch(s.w, content::RocketTemplate(), Vec3(0.f, 3.f, 0.f), kForward);
    auto& p = *e.Get<Projectile>();
    p.AddForceOnce = c.addForceOnce;
    p.spiralling = c.spiralling;
    auto& body = *e.Get<RigidBody>();
    s.tw.RunFrames(2);
    const float launched = glm::length(body.Velocity());
    EXPECT_NEAR(launched, p.ForceMultiplier / body.Mass(), 0.05f) << "the launch impulse";
    // 25 frames are half a second of flight, in which thrust must add more than 0.04 to the speed,
    // while a rocket launched once keeps its own to within 0.001.
    s.tw.RunFrames(25);
    const float later = glm::length(body.Velocity());
    if (c.speedsUp) {
      EXPECT_GT(later, launched + 0.04f);
    } else {
      EXPECT_NEAR(later, launched, 1e-3f);
    }
    EXPECT_EQ(glm::length(body.AngularVelocity()) > 1e-3f, c.spins);
    EXPECT_FALSE(e.IsPendingDestroy());
  }
}

// The rocket flies back and forth between two facing walls. Each bounce adds 0.45 to
// ForceMultiplier, from 5 to 5.45 to 5.9, and turns the rocket along the wall's normal, whether or
// not it keeps thrusting.
TEST(ProjectileFlight, RocketBouncesRaiseForceTurnAndSpiral) {
  for (bool addForceOnce : {false, true}) {
    SCOPED_TRACE(addForceOnce ? "launched once" : "thrusting");
    ShotScene s;
    Wall(s.w, "Far", Vec3(0.f, 3.f, 2.5f), Vec3(8.f, 8.f, 0.4f));
    Wall(s.w, "Near", Vec3(0.f, 3.f, -2.5f), Vec3(8.f, 8.f, 0.4f));
    Entity& e = Launch(s.w, content::RocketTemplate(), Vec3(0.f, 3.f, 0.f), kForward);
    auto& p = *e.Get<Projectile>();
    p.AddForceOnce = addForceOnce;
    p.Explosion = Boom();
    auto& rec = e.Add<ContactRecorder>();
    ASSERT_FLOAT_EQ(p.ForceMultiplier, 5.f);
    ASSERT_FALSE(p.spiralling);
    // Stops at the second contact, or after 150 frames, 3 s, if the rocket does not get that far.
    for (int i = 0; i < 150 && rec.seen.size() < 2; ++i) s.tw.RunFrame();
    ASSERT_GE(rec.seen.size(), 2u);
    EXPECT_EQ(rec.seen[0].other, "Far");
    EXPECT_NEAR(rec.seen[0].forceMultiplier, 5.45f, 1e-5f);
    EXPECT_TRUE(rec.seen[0].spiralling);
    EXPECT_GT(glm::dot(rec.seen[0].forward, -kForward), 0.999f) << "turned along the far wall's normal";
    EXPECT_EQ(rec.seen[1].other, "Near");
    EXPECT_NEAR(rec.seen[1].forceMultiplier, 5.9f, 1e-5f);
    EXPECT_GT(glm::dot(rec.seen[1].forward, kForward), 0.99f);
    EXPECT_TRUE(BoomPositions(s.w).empty()) << "a bounce is not an explosion";
  }
}

// The same grenade body serves for each type, so the type field alone makes the difference. A push
// of 10 on a mass of 10 gives the crate a speed of about 1: forward for grenade and spike,
// backward for the rocket. There the shell's own forward blow takes a little off, hence the looser
// -0.7.
TEST(ProjectileFlight, OnlyRocketsTurnAndEveryTypePushesWhatItStrikes) {
  struct Case {
    Kind type;
    bool turns;
  };
  for (const Case& c : {Case{Kind::Rocket, true}, Case{Kind::Grenade, false}, Case{Kind::Spike, false}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    ShotScene s;
    // Heavy, so the slow shell's own momentum barely moves it and the push of 10 shows.
    Entity& box = LooseBox(s.w, "Crate", Vec3(0.f, 3.f, 1.5f), 10.f);
    Entity& e = Launch(s.w, content::GrenadeTemplate(), Vec3(0.f, 3.f, 0.f), kForward);
    e.Get<RigidBody>()->SetUseGravity(false);
    auto& p = *e.Get<Projectile>();
    p.thisProjectileType = c.type;
    p.ForceMultiplier = 0.5f;
    auto& rec = e.Add<ContactRecorder>();
    for (int i = 0; i < 200 && rec.seen.empty(); ++i) s.tw.RunFrame();
    ASSERT_FALSE(rec.seen.empty());
    const float vz = box.Get<RigidBody>()->Velocity().z;
    if (c.turns) {
      EXPECT_GT(glm::dot(rec.seen[0].forward, -kForward), 0.999f);
      EXPECT_LT(vz, -0.7f) << "a rocket pushes along the normal it turned to";
      EXPECT_TRUE(rec.seen[0].spiralling);
    } else {
      EXPECT_GT(glm::dot(rec.seen[0].forward, kForward), 0.999f);
      EXPECT_GT(vz, 0.9f);
      EXPECT_FALSE(rec.seen[0].spiralling);
      EXPECT_FLOAT_EQ(rec.seen[0].forceMultiplier, 0.5f);
    }
  }
}

// The shell hangs at x = 0.125, midway between zones at 0 and 0.25, so both contacts come in one
// step and just the first may count as the direct hit. With the blast on, 7 from the hit plus 7 on
// each of the two zones makes 21.
TEST(ProjectileHits, DirectHitOnceWhenTwoZonesMeetInOneStep) {
  struct Case {
    const char* name;
    bool blastOnEnemies;
    int expectedLoss;  // DamageAmount 7: the direct hit, plus the blast on both zones
  };
  for (const Case& c : {Case{"direct only", false, 7}, Case{"direct and blast", true, 21}}) {
    SCOPED_TRACE(c.name);
    ShotScene s;
    MinimalEnemy m = AddZonedEnemy(s.w, {"Spine2", "LeftUpLeg"});
    s.tw.RunFrames(2);
    m.enemy->currentHealth = 1000;
    Projectile& p = Still(s.w, content::GrenadeTemplate(), Vec3(0.125f, 1.f, 0.f));
    p.DamageAmount = 7;
    // An empty mask gives the blast nothing to find, which leaves the direct hit alone.
    p.Enemies = c.blastOnEnemies ? LayerMaskOf(game::Layer::Enemy) : 0u;
    Ref<Entity> shell(p.entity());
    s.tw.RunFrame();
    EXPECT_EQ(1000 - m.enemy->currentHealth, c.expectedLoss);
    EXPECT_EQ(BoomPositions(s.w).size(), 1u);
    s.tw.RunFrame();
    EXPECT_FALSE(shell) << "destroyed at the end of its hit's frame";
  }
}

TEST(ProjectileHits, TaggedZonesWithoutTakerOrEnemy) {
  struct Case {
    const char* name;
    bool taker;
    bool explodes;
  };
  // No taker: no hit, it flies on unspent. A taker with no enemy: a hit that damages nobody.
  for (const Case& c : {Case{"no damage taker", false, false}, Case{"no enemy", true, true}}) {
    SCOPED_TRACE(c.name);
    ShotScene s;
    Entity& zone = Wall(s.w, "Zone", Vec3(0.f, 1.f, 0.f), Vec3(0.1f), LayerIndex(game::Layer::Enemy));
    zone.SetTag("Enemy");
    if (c.taker) zone.Add<game::DamageTaker>();
    Projectile& p = Still(s.w, content::GrenadeTemplate(), Vec3(0.f, 1.f, 0.2f));
    p.Enemies = LayerMaskOf(game::Layer::Enemy);
    Ref<Entity> shell(p.entity());
    s.tw.RunFrames(3);
    EXPECT_EQ(BoomPositions(s.w).size(), c.explodes ? 1u : 0u);
    EXPECT_EQ(static_cast<bool>(shell), !c.explodes);
    // p belongs to the entity, so it may be read only while the shell still exists.
    if (shell) {
      EXPECT_FALSE(p.spent);
    }
  }
}

// The life time of 0.5 s is bracketed: after 0.44 s the shell still hangs there, and after 0.54 s
// it is gone. An empty explosion template spawns nothing, but the shell is destroyed all the same.
TEST(ProjectileLife, ExplodesWhereItIsWhenItsTimeIsUp) {
  struct Case {
    const char* name;
    bool explosion;
  };
  for (const Case& c : {Case{"with explosion", true}, Case{"empty explosion", false}}) {
    SCOPED_TRACE(c.name);
    ShotScene s;
    const Vec3 air(1.f, 6.f, -2.f);
    Projectile& p = Still(s.w, content::GrenadeTemplate(), air);
    p.LifeTime = 0.5f;
    if (!c.explosion) p.Explosion = Template();
    Ref<Entity> shell(p.entity());
    s.tw.RunSeconds(0.44);
    ASSERT_TRUE(shell);
    EXPECT_TRUE(BoomPositions(s.w).empty());
    s.tw.RunSeconds(0.1);
    EXPECT_FALSE(shell);
    const auto booms = BoomPositions(s.w);
    ASSERT_EQ(booms.size(), c.explosion ? 1u : 0u);
    if (c.explosion) {
      EXPECT_LT(Distance(booms[0], air), 1e-4f) << "in mid-air, where it hung";
    }
  }
}

// The first call explodes and leaves spent set, and the second must then do nothing. The entity
// lasts until the end of the frame, so p can still be read after both calls.
TEST(ProjectileLife, SetOffTwiceInOneFrameExplodesOnce) {
  ShotScene s;
  Projectile& p = Still(s.w, content::RocketTemplate(), Vec3(0.f, 4.f, 0.f));
  s.tw.RunFrame();
  p.DisableThis();  // a pellet
  p.DisableThis();  // a second pellet of the same volley
  EXPECT_EQ(BoomPositions(s.w).size(), 1u);
  EXPECT_TRUE(p.spent);
  s.tw.RunSeconds(8.0);  // its life time passes: the pending call went with it
  EXPECT_EQ(BoomPositions(s.w).size(), 1u);
}

TEST(ProjectileBlast, TouchesOnlyHitZonesAndGibParts) {
  struct Case {
    const char* name;
    platform::LayerMask enemies;
    int zonesHit;
    bool gibPushed;
  };
  const Case cases[] = {
      {"enemy layer", LayerMaskOf(game::Layer::Enemy), 2, true},
      {"default layer only", LayerMaskOf(game::Layer::Default), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShotScene s;
    RecordingPlayer& player = AddPlayer(s.w, Vec3(-0.6f, 1.f, -1.2f), true);
    // Zones at x = 0, 0.25, 0.5, 0.75 (y = 1): the sphere below reaches the first two.
    MinimalEnemy m = AddZonedEnemy(s.w, {"Spine2", "LeftUpLeg", "RightUpLeg", "LeftLeg"});
    // The head gib, its ball brought to y = 1 beside the blast.
    Entity& gib = s.w.Spawn(content::ZombieGibTemplates().at(0), Vec3(-0.6f, -0.63f, 0.4f), Quat(1.f, 0.f, 0.f, 0.f));
    // Both crates lie inside the blast's radius of 0.9, at 0.5 and 0.6 from its centre. The second
    // is even on the Enemy layer, so its staying at rest shows that the layer alone is not enough
    // to be pushed.
    Entity& crate = LooseBox(s.w, "Crate", Vec3(-0.6f, 1.f, -0.5f), 1.f);
    Entity& enemyLayerCrate = LooseBox(s.w, "Enemy Crate", Vec3(-1.2f, 1.f, 0.f), 1.f, LayerIndex(game::Layer::Enemy));
    s.tw.RunFrames(2);
    m.enemy->currentHealth = 1000;
    Projectile& p = Still(s.w, content::GrenadeTemplate(), Vec3(-0.6f, 1.f, 0.f));
    p.Radious = 0.9f;
    p.DamageAmount = 9;
    p.Enemies = c.enemies;
    s.tw.RunFrame();
    std::vector<RigidBody*> gibBodies = gib.GetAllInChildren<RigidBody>();
    ASSERT_FALSE(gibBodies.empty());
    for (RigidBody* b : gibBodies) b->entity().Add<game::ZombiePart>();  // as the gib spawner does
    for (RigidBody* b : gibBodies) b->SetUseGravity(false);
    // Clears whatever the frame before gave the parts. DisableThis blasts within the call and no
    // frame follows, so a velocity read below comes from the blast alone.
    for (RigidBody* b : gibBodies) b->SetVelocity(Vec3(0.f));
    p.DisableThis();
    // Health drops by 9 for each zone reached: 18 with the Enemy layer in the mask, 0 without it.
    EXPECT_EQ(1000 - m.enemy->currentHealth, 9 * c.zonesHit);
    float gibAway = 0.f;
    for (RigidBody* b : gibBodies) gibAway = std::max(gibAway, glm::dot(b->Velocity(), kForward));
    EXPECT_EQ(gibAway > 0.5f, c.gibPushed) << "knocked away from the player";
    EXPECT_EQ(glm::length(crate.Get<RigidBody>()->Velocity()), 0.f);
    EXPECT_EQ(glm::length(enemyLayerCrate.Get<RigidBody>()->Velocity()), 0.f);
    EXPECT_TRUE(player.hits.empty());
    EXPECT_EQ(BoomPositions(s.w).size(), 1u);
  }
}

// The shell keeps its template's radius and damage. The near zombie's root is about 1.4 units away
// and the far one's about 10. The blast kills within the DisableThis call, so the state is read
// without another frame, and health is compared with 1 because the hits may take it below 0.
TEST(ProjectileBlast, KillsTheGameZombieNearbyAndSparesOneBeyond) {
  ShotScene s;
  AddFloor(s.w);
  AddPlayer(s.w, Vec3(0.f, 0.f, -8.f));
  RealZombie near = SpawnZombie(s.tw, Vec3(0.f, 0.f, 0.f));
  RealZombie far = SpawnZombie(s.tw, Vec3(0.f, 0.f, 9.f));
  const int farHealth = far.enemy->currentHealth;
  Projectile& p = Still(s.w, content::GrenadeTemplate(), Vec3(0.f, 1.f, -1.f));
  p.Explosion = content::ExplosionTemplate();
  s.tw.RunFrame();
  p.DisableThis();
  EXPECT_LT(near.enemy->currentHealth, 1);
  EXPECT_EQ(near.enemy->currentZombieState, State::Dead);
  EXPECT_EQ(far.enemy->currentHealth, farHealth);
  EXPECT_NE(far.enemy->currentZombieState, State::Dead);
}
