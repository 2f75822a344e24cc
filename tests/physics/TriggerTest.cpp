/*
 * Checks when OnTriggerEntered is called and for whom. SetUp places a static trigger zone, 2 on a
 * side, at the origin with a Recorder on it. Tests place a mover outside, run frames, put it
 * inside, run frames again and then read the logs. Frames must run after a change, since entries
 * are found while the world is stepping. The logs are not cleared, so a later expectation is the
 * total so far.
 */
#include <gtest/gtest.h>

#include "tests/physics/PhysicsFixture.h"

using namespace platform;
using namespace physfix;

namespace {

struct TriggerScene : ::testing::Test {
  TestWorld tw;
  World& w = tw.world;
  Entity* zone = nullptr;
  Recorder* zoneLog = nullptr;

  void SetUp() override {
    zone = &Box(w, "Zone", Vec3(0, 0, 0), Vec3(2.f));
    zone->Get<Collider>()->SetTrigger(true);
    zoneLog = &zone->Add<Recorder>();
  }
  // A kinematic ball moved by the test.
  Entity& Mover(const std::string& name, Vec3 pos, float radius = 0.25f) {
    Entity& e = Sphere(w, name, pos, radius);
    // The body is what lets the ball set off the static zone, since two static colliders give no
    // entry. Being kinematic, it stays where the test puts it instead of falling.
    e.Add<RigidBody>().SetKinematic(true);
    e.Add<Recorder>();
    return e;
  }
};

TEST_F(TriggerScene, EntryOncePerOverlapStartOnBothSides) {
  Entity& ball = Mover("Ball", Vec3(-3, 0, 0));
  auto& ballLog = *ball.Get<Recorder>();
  tw.RunFrames(3);
  EXPECT_TRUE(zoneLog->triggers.empty());
  ball.SetPosition(Vec3(0, 0, 0));
  tw.RunFrames(10);  // staying inside does not repeat
  EXPECT_EQ(zoneLog->triggers, std::vector<std::string>{"Ball"});
  EXPECT_EQ(ballLog.triggers, std::vector<std::string>{"Zone"});
  ball.SetPosition(Vec3(-3, 0, 0));
  tw.RunFrames(3);
  ball.SetPosition(Vec3(0.5f, 0, 0));
  tw.RunFrames(3);
  // The second entry counts because frames ran while the ball was outside; the total is now 1 + 1.
  EXPECT_EQ(zoneLog->TriggerCount("Ball"), 2);
  EXPECT_EQ(ballLog.TriggerCount("Zone"), 2);
}

TEST_F(TriggerScene, OverlapIsExactNotBoundingBox) {
  // A rotated box's bounding box reaches the ball long before the box itself does.
  zone->SetEuler(Vec3(0, 45, 0));
  // Turned by 45 degrees, the box has a bounding box reaching 1.41 along x and z, which takes in
  // 1.3. Measured along the diagonal, the ball's centre is 1.84 out and its surface 1.64, while
  // the box's face is at 1. At 0.6 the centre is 0.85 out, inside the box.
  Entity& ball = Mover("Ball", Vec3(1.3f, 0, 1.3f), 0.2f);  // inside the AABB, outside the box
  tw.RunFrames(3);
  EXPECT_TRUE(zoneLog->triggers.empty());
  ball.SetPosition(Vec3(0.6f, 0, 0.6f));
  tw.RunFrames(2);
  EXPECT_EQ(zoneLog->TriggerCount("Ball"), 1);
}

TEST_F(TriggerScene, TwoEnteringInOneStepGiveTwoEntries) {
  Entity& a = Mover("A", Vec3(-3, 0, 0));
  Entity& b = Mover("B", Vec3(3, 0, 0));
  tw.RunFrames(2);
  a.SetPosition(Vec3(-0.5f, 0, 0));
  b.SetPosition(Vec3(0.5f, 0, 0));
  // One frame has to deliver both entries. The balls stop 0.5 short of touching each other, so
  // just the zone is involved.
  tw.RunFrames(1);
  ASSERT_EQ(zoneLog->triggers.size(), 2u);
  EXPECT_EQ(zoneLog->TriggerCount("A"), 1);
  EXPECT_EQ(zoneLog->TriggerCount("B"), 1);
}

TEST_F(TriggerScene, FallingBodyEntersOnceAndStaticCollidersNever) {
  Floor(w, -3.f);
  Box(w, "StaticNeighbour", Vec3(0.5f, 0, 0), Vec3(1.f));  // overlaps the zone, no body
  Entity& rock = Sphere(w, "Rock", Vec3(0, 3, 0), 0.3f);
  rock.Add<RigidBody>();
  tw.RunSeconds(3.0);
  EXPECT_EQ(zoneLog->TriggerCount("Rock"), 1);
  EXPECT_EQ(zoneLog->TriggerCount("StaticNeighbour"), 0);
  // The zone's underside is at y = -1, so below -2 the rock has left it completely.
  EXPECT_LT(rock.Position().y, -2.f);  // fell through the trigger, not onto it
}

TEST_F(TriggerScene, DisablingEndsOverlapWithoutNewEntryUntilItOverlapsAgain) {
  Entity& ball = Mover("Ball", Vec3(0, 0, 0));
  tw.RunFrames(2);
  ASSERT_EQ(zoneLog->TriggerCount("Ball"), 1);
  ball.Get<Collider>()->SetEnabled(false);
  tw.RunFrames(2);
  // The ball is moved out before its collider is switched on again; otherwise it would come back
  // already overlapping, which is a new entry.
  ball.SetPosition(Vec3(-3, 0, 0));
  ball.Get<Collider>()->SetEnabled(true);
  tw.RunFrames(2);
  EXPECT_EQ(zoneLog->TriggerCount("Ball"), 1);
  ball.SetPosition(Vec3(0, 0, 0));
  tw.RunFrames(2);
  EXPECT_EQ(zoneLog->TriggerCount("Ball"), 2);
  // Deactivating the entity ends it too.
  ball.SetActive(false);
  tw.RunFrames(2);
  ball.SetPosition(Vec3(-3, 0, 0));
  ball.SetActive(true);
  tw.RunFrames(2);
  EXPECT_EQ(zoneLog->TriggerCount("Ball"), 2);
}

TEST_F(TriggerScene, LayerMatrixKeepsLayersApart) {
  constexpr int kGhostLayer = 9;
  // Named in one order here and asked in the other below, so the setting has to hold both ways.
  // The ghost layer must still collide with itself.
  w.Service<PhysicsWorld>().SetLayerCollision(kDefaultLayer, kGhostLayer, false);
  Entity& ghost = Mover("Ghost", Vec3(-3, 0, 0));
  ghost.SetLayer(kGhostLayer);
  tw.RunFrames(2);
  ghost.SetPosition(Vec3(0, 0, 0));
  tw.RunFrames(2);
  EXPECT_TRUE(zoneLog->triggers.empty());
  EXPECT_FALSE(w.Service<PhysicsWorld>().LayersCollide(kGhostLayer, kDefaultLayer));
  EXPECT_TRUE(w.Service<PhysicsWorld>().LayersCollide(kGhostLayer, kGhostLayer));
}

// A trigger on a child of a body moves with that body, so it meets static colliders.
// When the body goes, the trigger is static itself: against the static zone it is then
// quiet, while a mover still enters it.
TEST_F(TriggerScene, TriggerOutlivesTheBodyItRodeOn) {
  Entity& carrier = w.CreateEntity("Carrier");
  carrier.SetPosition(Vec3(-4, 0, 0));
  RigidBody& body = carrier.Add<RigidBody>();
  body.SetKinematic(true);
  Entity& sensor = Sphere(w, "Sensor", Vec3(-4, 0, 0), 0.3f);
  // The sensor is expected to keep its world position when it gets a parent. Both stand at x = -4,
  // so moving the carrier to 0 brings the sensor into the zone.
  sensor.SetParent(&carrier);
  sensor.Get<Collider>()->SetTrigger(true);
  auto& sensorLog = sensor.Add<Recorder>();
  tw.RunFrames(2);
  carrier.SetPosition(Vec3(0, 0, 0));
  tw.RunFrames(2);
  EXPECT_EQ(sensorLog.TriggerCount("Zone"), 1) << "carried by its body, it enters the static zone";

  // Removes the component and not the entity, so carrier and sensor live on. The body reference
  // must not be used from here on.
  w.Destroy(body);
  carrier.SetPosition(Vec3(-4, 0, 0));
  tw.RunFrames(2);
  carrier.SetPosition(Vec3(0, 0, 0));
  tw.RunFrames(2);
  // Still the one entry from before: the same trip without a body adds nothing.
  EXPECT_EQ(sensorLog.TriggerCount("Zone"), 1) << "static against static stays quiet";
  // Starts 3 above the sensor so that the later move is a real entry. It shows that the sensor
  // still works and is not merely silent.
  Entity& ball = Mover("Ball", Vec3(0, 3, 0));
  tw.RunFrames(2);
  ball.SetPosition(Vec3(0, 0, 0));
  tw.RunFrames(2);
  EXPECT_EQ(sensorLog.TriggerCount("Ball"), 1);
}

TEST_F(TriggerScene, CharacterControllerWalkingInFiresIt) {
  Floor(w, -1.f);
  zone->SetTag("Pickup");
  Entity& player = w.CreateEntity("Player");
  player.SetTag("Player");
  player.SetPosition(Vec3(-4, 0.05f, 0));
  auto& cc = player.Add<CharacterController>();
  auto& playerLog = player.Add<Recorder>();
  std::string seenTag;
  struct TagReader : Component {
    // Points at a string local to the test body, which has to outlive the frames run with this
    // reader.
    std::string* out;
    explicit TagReader(std::string* o) : out(o) {}
    void OnTriggerEntered(Collider& c) override { *out = c.entity().Tag(); }
  };
  zone->Add<TagReader>(&seenTag);
  for (int i = 0; i < 60; ++i) {
    // Sixty steps of 0.1 would lead from x = -4 to 2, right across the zone between -1 and 1. The
    // downward part keeps the player pressed toward the floor. It spends many frames inside and
    // still counts as one entry.
    cc.Move(Vec3(0.1f, -0.1f, 0));
    tw.RunFrame();
  }
  EXPECT_GT(player.Position().x, 0.f);
  EXPECT_EQ(zoneLog->TriggerCount("Player"), 1);
  EXPECT_EQ(playerLog.TriggerCount("Zone"), 1);
  EXPECT_EQ(seenTag, "Player");
}

}  // namespace
