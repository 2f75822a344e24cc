// The game's projectile templates and effects: what each copy carries, that the effects
// end themselves, and a real grenade and rocket fired at the game's zombie.
#include <gtest/gtest.h>

#include "platform/audio/SoundClip.h"
#include "platform/geometry/MeshRenderer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleEffect.h"
#include "tests/projectiles/ProjectileScene.h"

using namespace projtest;

namespace {
// Counts the colliders on the entity itself, not on its children, whose trigger flag equals the
// argument: false gives the solid ones, true the trigger ones.
int Triggers(const Entity& e, bool trigger) {
  int n = 0;
  for (Collider* c : e.GetAll<Collider>()) n += c->IsTrigger() == trigger ? 1 : 0;
  return n;
}
}  // namespace

// Each row gets a fresh scene, so a template is judged alone. The same table drives both kinds of
// component, and the columns say which one a copy must carry.
TEST(ProjectileTemplates, BodiesCollidersTagsAndLayers) {
  struct Case {
    const Template* t;
    bool projectile, spike, trigger;
    Kind type;
    bool thrusts;
  };
  const Case cases[] = {
      {&content::GrenadeTemplate(), true, false, true, Kind::Grenade, false},
      {&content::RocketTemplate(), true, false, true, Kind::Rocket, true},
      {&content::SpikeTemplate(), false, true, false, Kind::Spike, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t->Name());
    ShotScene s;
    Entity& e = Launch(s.w, *c.t, Vec3(0.f, 5.f, 0.f), kForward);
    EXPECT_TRUE(e.CompareTag("Projectile"));
    EXPECT_NE(e.Get<RigidBody>(), nullptr);
    EXPECT_GE(Triggers(e, false), 1) << "a solid collider";
    // An exact count, unlike the solid one above: one trigger collider for the grenade and the
    // rocket, none for the spike.
    EXPECT_EQ(Triggers(e, true), c.trigger ? 1 : 0);
    EXPECT_NE(e.GetInChildren<MeshRenderer>(), nullptr);
    // Detector spheres meet it: they react to the tag.
    auto& physics = s.w.Service<PhysicsWorld>();
    EXPECT_TRUE(physics.LayersCollide(e.Layer(), LayerIndex(game::Layer::Detector)));
    EXPECT_TRUE(physics.LayersCollide(e.Layer(), LayerIndex(game::Layer::Enemy)));
    EXPECT_TRUE(physics.LayersCollide(e.Layer(), LayerIndex(game::Layer::Default)));
    EXPECT_FALSE(physics.LayersCollide(e.Layer(), LayerIndex(game::Layer::EnemyRoot)))
        << "flies through the root collider to the hit zones";
    EXPECT_EQ(e.Get<Projectile>() != nullptr, c.projectile);
    EXPECT_EQ(e.Get<SpikeProjectile>() != nullptr, c.spike);
    // The spike skips this block. The two checks above have already settled which component is
    // present, so a projectile that lost its component fails there instead of slipping past here.
    if (auto* p = e.Get<Projectile>()) {
      EXPECT_EQ(p->thisProjectileType, c.type);
      EXPECT_EQ(p->AddForceOnce, !c.thrusts);
      EXPECT_TRUE(p->Explosion == content::ExplosionTemplate());
      // Compares the whole mask, so one extra layer fails as surely as a missing one.
      EXPECT_EQ(p->Enemies, LayerMaskOf(game::Layer::Enemy));
      EXPECT_FALSE(p->spent);
    }
    if (auto* spike = e.Get<SpikeProjectile>()) {
      EXPECT_TRUE(spike->BloodParticles);
    }
  }
}

TEST(ProjectileTemplates, RocketGlowsAndTrails) {
  ShotScene s;
  Entity& e = Launch(s.w, content::RocketTemplate(), Vec3(0.f, 5.f, 0.f), kForward);
  ASSERT_NE(e.GetInChildren<Light>(), nullptr);
  auto* trail = e.GetInChildren<ParticleEffect>();
  ASSERT_NE(trail, nullptr);
  s.tw.RunSeconds(0.5);
  // Must hold before the average below, which divides by the particle count.
  ASSERT_FALSE(trail->Particles().empty());
  // The trail is left behind: its particles lie behind the rocket.
  float behind = 0.f;
  // Each term is a particle's distance ahead of the rocket along its flight, negative when behind.
  // Offsets of 0, -1 and -2 average -1 and pass; a few stray particles ahead are tolerated, since
  // only the average is tested.
  for (const auto& p : trail->Particles()) behind += glm::dot(p.position - e.Position(), e.Forward());
  EXPECT_LT(behind / static_cast<float>(trail->Particles().size()), -0.5f);
}

TEST(ProjectileTemplates, ExplosionFlashesSoundsAndEndsItself) {
  ShotScene s;
  Ref<Entity> boom(s.w.Spawn(content::ExplosionTemplate(), Vec3(0.f, 1.f, 0.f), Quat(1.f, 0.f, 0.f, 0.f)));
  s.tw.RunFrames(2);
  ASSERT_TRUE(boom);
  size_t particles = 0;
  // Sums over the whole entity tree, so several emitters may share the work of passing 100.
  for (auto* p : boom->GetAllInChildren<ParticleEffect>()) particles += p->Particles().size();
  EXPECT_GT(particles, 100u);
  EXPECT_NE(boom->GetInChildren<Light>(), nullptr);
  auto* sound = boom->Get<SoundSource>();
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->playOnStart);
  s.tw.RunSeconds(3.0);
  EXPECT_FALSE(boom) << "the effect ends itself";
  for (const auto& clip : {content::ExplosionSound(), content::SpikeThudSound()}) {
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->Length(), 0.05f);
  }
}

TEST(ProjectileTemplates, GrenadeAndRocketFiredAtTheZombieHitIt) {
  for (const Template* t : {&content::GrenadeTemplate(), &content::RocketTemplate()}) {
    SCOPED_TRACE(t->Name());
    ShotScene s;
    AddFloor(s.w);
    AddPlayer(s.w, Vec3(0.f, 0.f, -8.f));
    RealZombie z = SpawnZombie(s.tw, Vec3(0.f, 0.f, 0.f));
    Entity& e = Launch(s.w, *t, Vec3(0.f, 1.3f, -4.f), kForward);
    // Without gravity the shot keeps its height of 1.3 over the four units to the zombie.
    e.Get<RigidBody>()->SetUseGravity(false);
    auto& p = *e.Get<Projectile>();
    // With an empty mask the blast finds no enemy. Otherwise splash damage could add to the 30 and
    // the exact comparison below would fail.
    p.Enemies = 0;  // the direct hit alone
    p.DamageAmount = 30;
    // Turns false once the projectile is destroyed, which ends the loop. After that the references
    // e and p must not be used.
    Ref<Entity> shell(e);
    const int before = z.enemy->currentHealth;
    // The frame limit keeps a missed shot from looping forever; the shell then still exists and
    // the next check fails.
    for (int i = 0; i < 100 && shell; ++i) s.tw.RunFrame();
    EXPECT_FALSE(shell);
    EXPECT_EQ(before - z.enemy->currentHealth, 30) << "a direct hit, not a bounce off the body";
  }
}
