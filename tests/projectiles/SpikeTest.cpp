// Spikes on real Bullet: powered flight for a second, sticking in what they strike, and
// pinning a hit zone, which kills its enemy and leaves the spike riding the body.
#include <gtest/gtest.h>

#include "platform/physics/FixedJoint.h"
#include "tests/projectiles/ProjectileScene.h"

using namespace projtest;

namespace {

SpikeProjectile& Spike(World& w, Vec3 at, Vec3 dir) {
  return *Launch(w, content::SpikeTemplate(), at, dir).Get<SpikeProjectile>();
}

RigidBody& BodyOf(SpikeProjectile& s) { return *s.entity().Get<RigidBody>(); }

}  // namespace

TEST(SpikeFlight, PoweredForOneSecondThenHangsDead) {
  ShotScene s;
  SpikeProjectile& spike = Spike(s.w, Vec3(0.f, 3.f, 0.f), kRight);
  EXPECT_GT(glm::dot(spike.dir, kRight), 0.9999f) << "dir is the forward axis at creation";
  s.tw.RunSeconds(0.95);
  EXPECT_FALSE(spike.isExpended);
  EXPECT_FALSE(BodyOf(spike).IsKinematic());
  const Vec3 v = BodyOf(spike).Velocity();
  EXPECT_GT(v.x, 20.f) << "it has been speeding up along its axis";
  EXPECT_NEAR(v.y, 0.f, 1e-3f);
  s.tw.RunSeconds(0.1);
  EXPECT_TRUE(spike.isExpended);
  EXPECT_FALSE(spike.isAttached);
  EXPECT_TRUE(BodyOf(spike).IsKinematic());
  EXPECT_EQ(BodyOf(spike).GetCollisionDetection(), CollisionDetection::ContinuousSpeculative);
  const Vec3 stopped = spike.entity().Position();
  s.tw.RunSeconds(1.0);
  EXPECT_EQ(spike.entity().Position(), stopped) << "frozen where it stopped";
}

TEST(SpikeFlight, SticksInWhateverItStrikes) {
  struct Case {
    const char* name;
    Vec3 centre, size;
    Vec3 dir;
    const char* tag;
  };
  const Case cases[] = {
      {"wall", Vec3(4.f, 2.f, 0.f), Vec3(0.4f, 4.f, 4.f), kRight, "Untagged"},
      {"floor", Vec3(0.f, -0.5f, 0.f), Vec3(20.f, 1.f, 20.f), Vec3(0.3f, -1.f, 0.f), "Untagged"},
      {"prop tagged as a pickup", Vec3(0.f, 2.f, 3.f), Vec3(1.f), kForward, "Pickup"},
      {"enemy tag without a damage taker", Vec3(-3.f, 2.f, 0.f), Vec3(1.f), -kRight, "Enemy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShotScene s;
    Entity& target = Wall(s.w, "Target", c.centre, c.size);
    target.SetTag(c.tag);
    SpikeProjectile& spike = Spike(s.w, Vec3(0.f, 2.f, 0.f), c.dir);
    s.tw.RunSeconds(0.6);
    ASSERT_TRUE(spike.isExpended);
    EXPECT_GT(spike.duration, 0.f) << "stopped by the contact, not by the clock";
    EXPECT_FALSE(spike.isAttached);
    EXPECT_TRUE(BodyOf(spike).IsKinematic());
    const Vec3 stuck = spike.entity().Position();
    // Near the struck face: the spike's centre is at most half its length plus a step away.
    const Vec3 half = c.size * 0.5f;
    const Vec3 nearest = glm::clamp(stuck, c.centre - half, c.centre + half);
    EXPECT_LT(Distance(stuck, nearest), 1.2f);
    s.tw.RunSeconds(1.0);
    EXPECT_EQ(spike.entity().Position(), stuck);
  }
}

TEST(SpikePin, PinsTheZoneKillsTheEnemyAndRidesTheBody) {
  ShotScene s;
  AddFloor(s.w);
  AddPlayer(s.w, Vec3(0.f, 0.f, -8.f));
  RealZombie z = SpawnZombie(s.tw, Vec3(0.f, 0.f, 0.f));
  ASSERT_TRUE(z.enemy->isAlive);
  // Paused, its Dead step waits, so the pinned body stays in the scene to be watched.
  z.enemy->SetPause(true);
  SpikeProjectile& spike = Spike(s.w, Vec3(0.f, 1.2f, -3.f), kForward);
  for (int i = 0; i < 60 && !spike.isExpended; ++i) s.tw.RunFrame();
  ASSERT_TRUE(spike.isExpended);
  ASSERT_TRUE(spike.isAttached) << "it struck something that is not a hit zone";
  ASSERT_TRUE(spike.joint);
  Entity& zone = spike.joint->entity();
  EXPECT_TRUE(zone.CompareTag("Enemy"));
  EXPECT_EQ(spike.joint->connectedBody.get(), &BodyOf(spike));
  EXPECT_EQ(z.enemy->currentZombieState, State::Dead);
  EXPECT_EQ(spike.entity().ChildCount(), 1u) << "the blood effect, riding with the spike";
  RigidBody& zoneBody = *zone.Get<RigidBody>();
  EXPECT_FALSE(zoneBody.IsKinematic()) << "killed before the push";
  s.tw.RunFrames(2);
  EXPECT_GT(zoneBody.Velocity().z, 0.f) << "pushed along the spike's flight";
  const Vec3 offset = zone.InverseTransformPoint(spike.entity().Position());
  s.tw.RunSeconds(3.0);
  EXPECT_FALSE(BodyOf(spike).IsKinematic()) << "later contacts (the floor) do not freeze it";
  EXPECT_LT(Distance(zone.InverseTransformPoint(spike.entity().Position()), offset), 0.25f) << "rides the body";
  // The Dead step takes the enemy and the joint on its zone; the spike stays.
  Ref<Entity> spikeEntity(spike.entity());
  z.enemy->SetPause(false);
  s.tw.RunFrames(2);
  EXPECT_TRUE(s.w.FindAll<Enemy>().empty());
  EXPECT_TRUE(spikeEntity);
}

TEST(SpikePin, StoppedSpikeIgnoresHitZones) {
  ShotScene s;
  MinimalEnemy m = AddZonedEnemy(s.w, {"Spine2"}, Vec3(0.f, -50.f, 0.f));
  s.tw.RunFrames(2);
  SpikeProjectile& spike = Spike(s.w, Vec3(0.f, 3.f, 0.f), kRight);
  auto& rec = spike.entity().Add<ContactRecorder>();
  s.tw.RunSeconds(1.1);
  ASSERT_TRUE(spike.isExpended);
  const Vec3 hang = spike.entity().Position();
  // Drop the live zone onto the hanging spike.
  Entity& zone = m.enemy->rigidBodies.at(0)->entity();
  auto& body = *zone.Get<RigidBody>();
  zone.SetPosition(hang + Vec3(0.f, 0.6f, 0.f));
  body.SetKinematic(false);
  body.SetUseGravity(true);
  s.tw.RunSeconds(1.0);
  ASSERT_FALSE(rec.seen.empty()) << "the zone never touched the spike";
  EXPECT_EQ(rec.seen[0].other, "Spine2");
  EXPECT_FALSE(spike.isAttached);
  EXPECT_FALSE(spike.joint);
  EXPECT_TRUE(BodyOf(spike).IsKinematic());
  EXPECT_EQ(spike.entity().Position(), hang);
  EXPECT_NE(m.enemy->currentZombieState, State::Dead);
}

TEST(SpikePin, PushFollowsTheAxisAtCreationInTheChosenMode) {
  struct Case {
    const char* name;
    ForceMode mode;
    float power;  // each mode at a strength that moves a 4 kg torso a little
  };
  for (const Case& c : {Case{"force", ForceMode::Force, 100.f}, Case{"impulse", ForceMode::Impulse, 5.f},
                        Case{"velocity change", ForceMode::VelocityChange, 2.f}}) {
    SCOPED_TRACE(c.name);
    ShotScene s;
    AddFloor(s.w);
    AddPlayer(s.w, Vec3(0.f, 0.f, -8.f));
    RealZombie z = SpawnZombie(s.tw, Vec3(0.f, 0.f, 0.f));
    z.enemy->SetPause(true);
    SpikeProjectile& spike = Spike(s.w, Vec3(0.f, 1.2f, -3.f), kForward);
    // As if it had been created facing sideways and turned on the way.
    spike.dir = kRight;
    spike.thisForceMode = c.mode;
    spike.spikeAttachPower = c.power;
    for (int i = 0; i < 60 && !spike.isExpended; ++i) s.tw.RunFrame();
    ASSERT_TRUE(spike.isAttached);
    s.tw.RunFrame();  // a force acts over the next step
    const Vec3 v = spike.joint->entity().Get<RigidBody>()->Velocity();
    EXPECT_GT(v.x, 0.1f) << "pushed sideways, along dir";
    EXPECT_GT(v.x, std::abs(v.z)) << "not along the spike's flight";
  }
}
