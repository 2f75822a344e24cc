#include <gtest/gtest.h>

#include "tests/player/GameFixture.h"

using namespace platform;
using namespace gamefix;

namespace {

// A loose box resting on the floor, its near face 1 unit ahead of a point.
Entity& LooseBox(World& w, Vec3 centre, float mass, const std::string& tag = "Untagged", bool kinematic = false) {
  Entity& e = w.CreateEntity("Box");
  e.SetPosition(centre);
  e.SetTag(tag);
  e.Add<BoxCollider>(Vec3(1.f));
  auto& body = e.Add<RigidBody>();
  body.SetMass(mass);
  body.SetKinematic(kinematic);
  return e;
}

}  // namespace

TEST(PushBodies, AWalkingPlayerSetsALooseBodyMovingAlongItsMove) {
  struct Case {
    const char* what;
    float mass;
    const char* tag;
    bool kinematic;
    float pushSpeed;  // 0: left alone
  };
  for (const Case c : {Case{"mass 2", 2.f, "Untagged", false, 4.f}, Case{"mass 3", 3.f, "Untagged", false, 6.f},
                       Case{"pickup", 2.f, "Pickup", false, 0.f}, Case{"kinematic", 2.f, "Untagged", true, 0.f}}) {
    SCOPED_TRACE(c.what);
    TestWorld tw;
    World& w = tw.world;
    EmptyLevel(w);
    Floor(w);
    // Facing 30 degrees right of +Z, so the push direction is not an axis.
    const float yaw = 30.f;
    const Vec3 along(std::sin(glm::radians(yaw)), 0.f, std::cos(glm::radians(yaw)));
    SpawnPoint(w, {0.f, 0.f, 0.f}, yaw);
    Player p = MakePlayer(w);
    p.fps->sprintSpeed = 1.f;
    Entity& box = LooseBox(w, along * 2.f + Vec3(0.f, 0.5f, 0.f), c.mass, c.tag, c.kinematic);
    auto* body = box.Get<RigidBody>();
    tw.RunFrames(10);  // everything settles
    Script(w, "frame 1 axis Vertical 1\n");

    bool pushed = false;
    for (int i = 0; i < 60 && !pushed; ++i) {
      tw.RunFrame();
      const Vec3 v = body->Velocity();
      if (glm::length(Flat(v)) > 0.5f) {
        pushed = true;
        EXPECT_NEAR(glm::distance(v, along * c.pushSpeed), 0.f, 1e-3f) << "after frame " << i;
      }
    }
    EXPECT_EQ(pushed, c.pushSpeed > 0.f);
    if (c.pushSpeed > 0.f) {
      // Moves off with it (friction slows it between pushes).
      tw.RunFrames(20);
      EXPECT_GT(glm::dot(Flat(box.Position()), along), 2.5f);
    } else {
      EXPECT_LT(glm::distance(Flat(box.Position()), along * 2.f), 0.05f);
    }
  }
}

TEST(PushBodies, MovingDownOntoABodyMoreSteeplyThanMinusPointThreeLeavesItAlone) {
  struct Case {
    Vec3 move;
    bool pushes;
  };
  // Into a box that floats in place and already drifts along +Z.
  for (const Case c : {Case{{1.f, 0.f, 0.f}, true}, Case{{1.f, -0.25f, 0.f}, true},  // y about -0.24
                       Case{{1.f, -0.5f, 0.f}, false},                                // y about -0.45
                       Case{{0.f, -1.f, 0.f}, false}}) {
    SCOPED_TRACE(glm::normalize(c.move).y);
    TestWorld tw;
    World& w = tw.world;
    EmptyLevel(w);
    Entity& mover = w.CreateEntity("Mover");
    auto& cc = mover.Add<CharacterController>();
    mover.Add<game::pushbodies>();
    // Beside the box, or above it for the straight drop.
    const bool drop = c.move.x == 0.f;
    mover.SetPosition(drop ? Vec3(0.f, 2.f, 0.f) : Vec3(-1.2f, 0.5f, 0.f));
    Entity& box = LooseBox(w, {0.f, 0.f, 0.f}, 2.f);
    auto* body = box.Get<RigidBody>();
    body->SetUseGravity(false);
    tw.RunFrame();
    const Vec3 drift(0.f, 0.f, 0.5f);
    body->SetVelocity(drift);

    cc.Move(glm::normalize(c.move) * 0.6f);
    const Vec3 v = body->Velocity();
    if (c.pushes)
      EXPECT_NEAR(glm::distance(v, Vec3(4.f, 0.f, 0.f)), 0.f, 1e-4f);
    else
      EXPECT_NEAR(glm::distance(v, drift), 0.f, 1e-4f);
  }
}
