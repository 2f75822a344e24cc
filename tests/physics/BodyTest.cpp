/*
 * Checks rigid body behaviour by building small scenes of boxes and spheres, advancing them and
 * comparing positions, velocities and recorded contacts with hand-computed values. Two clocks are
 * in use: Step() advances by exactly one physics step, for results that must be read step by step,
 * while the TestWorld's own RunFrame and RunSeconds let longer motion play out. GoogleTest
 * constructs the fixture anew for each test, so bodies and settings made through its world do not
 * carry over. The determinism test builds its own worlds instead of using the fixture's.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/physics/PhysicsFixture.h"

using namespace platform;
using namespace physfix;

namespace {

struct BodyScene : ::testing::Test {
  // Declaration order matters: members are initialised from top to bottom, and w and physics are
  // references obtained through tw, so tw has to come first.
  TestWorld tw;
  World& w = tw.world;
  PhysicsWorld& physics = w.Service<PhysicsWorld>();
  // Has to equal the world's fixed step. Otherwise a call to Step() could run no physics step or
  // several, and the expected velocities computed from h would be off.
  float h = 0.02f;

  // Runs exactly one physics step (frame time equal to the fixed step).
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) w.Frame(h);
  }
  // Gravity and angular drag are switched off so that a test sees only the pushes it applies
  // itself. The box is one unit wide, so callers must space several of them out to keep them from
  // touching.
  RigidBody& FreeBox(const std::string& name, Vec3 pos, float mass) {
    Entity& e = Box(w, name, pos, Vec3(1.f));
    RigidBody& b = e.Add<RigidBody>();
    b.SetMass(mass);
    b.SetUseGravity(false);
    b.angularDrag = 0.f;
    return b;
  }
};

TEST_F(BodyScene, ForceModesChangeVelocityAsDocumented) {
  struct Case {
    ForceMode mode;
    Vec3 push;
    float mass;
    bool atOnce;   // visible before any step
    Vec3 expect;   // velocity after one step
  };
  const float step = h;
  // With h = 0.02 the two continuous rows come to 10 * 0.02 / 2 = 0.1 and 4 * 0.02 = 0.08. The
  // masses differ from 1 so that a mode that wrongly used or ignored mass would give another
  // number.
  const Case cases[] = {
      {ForceMode::Impulse, Vec3(6, 0, 0), 3.f, true, Vec3(2, 0, 0)},          // p/m
      {ForceMode::VelocityChange, Vec3(0, 0, 5), 7.f, true, Vec3(0, 0, 5)},   // ignores mass
      {ForceMode::Force, Vec3(10, 0, 0), 2.f, false, Vec3(10 * step / 2, 0, 0)},  // F h / m
      {ForceMode::Acceleration, Vec3(0, 4, 0), 9.f, false, Vec3(0, 4 * step, 0)},  // a h
  };
  int i = 0;
  for (const Case& c : cases) {
    // The boxes of successive cases stay in the world, so each one is placed 10 units further
    // along x, where it cannot touch the earlier ones.
    RigidBody& b = FreeBox("B" + std::to_string(i), Vec3(10.f * i, 0, 0), c.mass);
    ++i;
    Step();  // settle in the world
    b.AddForce(c.push, c.mode);
    if (c.atOnce) {
      EXPECT_NEAR(glm::length(b.Velocity() - c.expect), 0.f, 1e-4f) << static_cast<int>(c.mode);
    } else {
      // Force and Acceleration are only accumulated here; the velocity has to stay zero until the
      // next step integrates them.
      EXPECT_NEAR(glm::length(b.Velocity()), 0.f, 1e-6f) << static_cast<int>(c.mode);
    }
    Step();
    EXPECT_NEAR(glm::length(b.Velocity() - c.expect), 0.f, 1e-4f) << static_cast<int>(c.mode);
    Step();  // a continuous force lasts one step only
    EXPECT_NEAR(glm::length(b.Velocity() - c.expect), 0.f, 1e-4f) << static_cast<int>(c.mode);
  }
}

TEST_F(BodyScene, ForceWakesASleepingBody) {
  RigidBody& b = FreeBox("Sleeper", Vec3(0), 1.f);
  Step();
  b.Sleep();
  EXPECT_TRUE(b.IsSleeping());
  b.AddForce(Vec3(50, 0, 0));
  EXPECT_FALSE(b.IsSleeping());
  Step();
  // The push that woke the body must not be lost on the way: 50 * 0.02 / 1 gives 1 after a single
  // step.
  EXPECT_NEAR(b.Velocity().x, 1.f, 1e-4f);
  EXPECT_GT(b.entity().Position().x, 0.f);
}

TEST_F(BodyScene, ExplosionFallsOffLinearlyToZeroAtRadius) {
  RigidBody& near = FreeBox("Near", Vec3(1, 0, 0), 1.f);
  RigidBody& mid = FreeBox("Mid", Vec3(0, 0, 3), 1.f);
  RigidBody& out = FreeBox("Out", Vec3(-5, 0, 0), 1.f);
  Step();
  // Strength is 10 * (1 - distance / 4), with distance taken to the body's centre: 1 gives 0.75, 3
  // gives 0.25, and 5 lies outside the radius. Measured to the near box's surface, 0.5 away, the
  // factor would be 0.875 instead.
  for (RigidBody* b : {&near, &mid, &out}) b->AddExplosionForce(10.f, Vec3(0), 4.f, 0.f, ForceMode::Impulse);
  EXPECT_NEAR(near.Velocity().x, 10.f * 0.75f, 1e-3f);
  EXPECT_NEAR(mid.Velocity().z, 10.f * 0.25f, 1e-3f);
  EXPECT_NEAR(glm::length(out.Velocity()), 0.f, 1e-6f);
  // The upward modifier lowers the apparent centre: a level body is thrown upward too.
  RigidBody& lifted = FreeBox("Lifted", Vec3(20, 0, 0), 1.f);
  Step();
  // The modifier of 2 moves the apparent centre to (18, -2, 0), so the push points along (2, 2, 0)
  // and x equals y. The falloff still uses the real distance of 2, giving 10 * (1 - 2 / 10) = 8;
  // the distance to the lowered centre, about 2.83, would give roughly 7.2.
  lifted.AddExplosionForce(10.f, Vec3(18, 0, 0), 10.f, 2.f, ForceMode::VelocityChange);
  EXPECT_NEAR(lifted.Velocity().x, lifted.Velocity().y, 1e-4f);
  EXPECT_NEAR(glm::length(lifted.Velocity()), 8.f, 1e-3f);
}

TEST_F(BodyScene, KinematicBodyStaysAndBlocksUntilMadeDynamic) {
  Entity& plat = Box(w, "Platform", Vec3(0, 2, 0), Vec3(2, 0.5f, 2));
  RigidBody& kin = plat.Add<RigidBody>();
  kin.SetKinematic(true);
  Entity& crate = Box(w, "Crate", Vec3(0, 4, 0), Vec3(0.5f));
  crate.Add<RigidBody>().SetMass(50.f);
  Floor(w);
  tw.RunSeconds(1.5);
  EXPECT_NEAR(plat.Position().y, 2.f, 1e-5f);      // neither falls nor is pushed down
  // The platform's top is at 2 + 0.25 and the crate's half height is 0.25, hence 2.5. In the
  // second half the platform lies on the floor at 0.25, and a crate still on top of it would be at
  // 0.75, below the bound of 1.
  EXPECT_NEAR(crate.Position().y, 2.5f, 0.05f);    // resting on it
  kin.SetKinematic(false);
  tw.RunSeconds(1.5);
  EXPECT_NEAR(plat.Position().y, 0.25f, 0.05f);    // fell to the floor
  EXPECT_LT(crate.Position().y, 1.f);
}

TEST_F(BodyScene, KinematicBodyFollowsItsEntityAndPushes) {
  Floor(w);
  Entity& pusher = Box(w, "Pusher", Vec3(-2, 0.5f, 0), Vec3(1.f));
  pusher.Add<RigidBody>().SetKinematic(true);
  Entity& crate = Box(w, "Crate", Vec3(0, 0.5f, 0), Vec3(1.f));
  crate.Add<RigidBody>();
  for (int i = 0; i < 100; ++i) {
    // The gap between the facing sides is 1 unit, so contact begins after about 34 moves. The
    // pusher ends at -2 + 100 * 0.03 = 1 with its front at 1.5, which means the crate must have
    // been shoved along.
    pusher.Translate(Vec3(0.03f, 0, 0));
    physics.Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10.f);  // a query between steps changes nothing
    tw.RunFrame();
  }
  EXPECT_NEAR(pusher.Position().x, 1.f, 1e-4f);
  EXPECT_GT(pusher.Get<RigidBody>()->Velocity().x, 1.f);
  EXPECT_GT(crate.Position().x, 1.4f);
}

TEST_F(BodyScene, GravityFlagAndTeleport) {
  RigidBody& b = FreeBox("Floaty", Vec3(0, 5, 0), 1.f);
  tw.RunSeconds(0.5);
  EXPECT_NEAR(b.entity().Position().y, 5.f, 1e-5f);
  b.SetUseGravity(true);
  tw.RunSeconds(0.5);
  EXPECT_LT(b.entity().Position().y, 4.f);
  // Game code moves the entity: the body goes with it.
  b.entity().SetPosition(Vec3(30, 10, 0));
  tw.RunSeconds(0.1);
  EXPECT_NEAR(b.entity().Position().x, 30.f, 1e-4f);
  EXPECT_LT(b.entity().Position().y, 10.f);  // still falling, from the new place
  EXPECT_GT(b.entity().Position().y, 9.f);
  EXPECT_LT(b.Velocity().y, -4.f);           // the velocity was kept
}

TEST_F(BodyScene, DynamicChildBoneFollowsAnimatedParent) {
  // A kinematic bone under an animated root keeps up with the root.
  Entity& root = w.CreateEntity("Root");
  Entity& bone = Box(w, "Bone", Vec3(0, 1, 0), Vec3(0.3f), &root);
  bone.Add<RigidBody>().SetKinematic(true);
  for (int i = 0; i < 30; ++i) {
    root.Translate(Vec3(0.1f, 0, 0));
    tw.RunFrame();
  }
  // The root has moved 30 * 0.1 = 3 units, so the ray at x = 3 finds the bone only if its collider
  // followed the parent's motion.
  auto hit = physics.Raycast(Vec3(3, 1, -5), Vec3(0, 0, 1), 10.f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->entity, &bone);
}

TEST_F(BodyScene, CollisionsReachBothSidesOnceWithPoints) {
  Entity& floor = Floor(w);
  auto& floorLog = floor.Add<Recorder>();
  Entity& ball = Sphere(w, "Ball", Vec3(0, 3, 0), 0.5f);
  ball.Add<RigidBody>();
  auto& ballLog = ball.Add<Recorder>();
  tw.RunSeconds(2.0);
  // Comparing the whole list also proves that the contact is reported once, not again for every
  // step the ball rests on the floor.
  ASSERT_EQ(ballLog.contactNames, std::vector<std::string>{"Floor"});
  ASSERT_EQ(floorLog.contactNames, std::vector<std::string>{"Ball"});
  const Contact& c = ballLog.contacts[0];
  EXPECT_EQ(c.thisCollider, ball.Get<Collider>());
  EXPECT_EQ(c.collider, floor.Get<Collider>());
  // The floor has a collider but no rigid body, so there is no body to report on that side. Seen
  // from the floor, the body is the ball's and the normal is reversed.
  EXPECT_EQ(c.body, nullptr);
  ASSERT_FALSE(c.points.empty());
  EXPECT_NEAR(c.points[0].normal.y, 1.f, 1e-3f);  // from the floor toward the ball
  EXPECT_NEAR(c.points[0].point.y, 0.f, 0.1f);
  EXPECT_LT(c.relativeVelocity.y, -5.f);           // impact speed before the solver
  EXPECT_NEAR(floorLog.contacts[0].points[0].normal.y, -1.f, 1e-3f);
  EXPECT_EQ(floorLog.contacts[0].body, ball.Get<RigidBody>());
}

TEST_F(BodyScene, ChildColliderContactsReachChildAndBodyEntity) {
  Floor(w);
  Entity& root = w.CreateEntity("Root");
  root.SetPosition(Vec3(0, 3, 0));
  // The root carries the body but no collider; the shapes come from its children Foot and Hat.
  // Both recorders must therefore name the foot's collider as the one that touched.
  root.Add<RigidBody>();
  auto& rootLog = root.Add<Recorder>();
  Entity& foot = Box(w, "Foot", Vec3(0, 2.5f, 0), Vec3(0.5f), &root);
  auto& footLog = foot.Add<Recorder>();
  Box(w, "Hat", Vec3(0, 3.5f, 0), Vec3(0.3f), &root);
  tw.RunSeconds(1.5);
  EXPECT_NEAR(foot.Position().y, 0.25f, 0.05f);  // the compound rests on its foot
  ASSERT_EQ(footLog.contactNames, std::vector<std::string>{"Floor"});
  ASSERT_EQ(rootLog.contactNames, std::vector<std::string>{"Floor"});
  EXPECT_EQ(footLog.contacts[0].thisCollider, foot.Get<Collider>());
  EXPECT_EQ(rootLog.contacts[0].thisCollider, foot.Get<Collider>());
}

TEST_F(BodyScene, LayerMatrixLetsBodiesPassThrough) {
  Floor(w);
  constexpr int kGhostLayer = 8;
  physics.SetLayerCollision(kDefaultLayer, kGhostLayer, false);
  Entity& ghost = Box(w, "Ghost", Vec3(0, 2, 0), Vec3(0.5f));
  ghost.SetLayer(kGhostLayer);
  ghost.Add<RigidBody>();
  // The control case: a box of the same size that keeps its layer must still land, which shows
  // that only the chosen layer pair was switched off.
  Entity& solid = Box(w, "Solid", Vec3(3, 2, 0), Vec3(0.5f));
  solid.Add<RigidBody>();
  tw.RunSeconds(1.5);
  EXPECT_LT(ghost.Position().y, -1.f);
  EXPECT_NEAR(solid.Position().y, 0.25f, 0.05f);
}

TEST_F(BodyScene, ContinuousModesStopFastBodiesThatDiscreteLetThrough) {
  struct Case {
    CollisionDetection mode;
    bool stopped;
  };
  const Case cases[] = {{CollisionDetection::Discrete, false},
                        {CollisionDetection::Continuous, true},
                        {CollisionDetection::ContinuousDynamic, true},
                        {CollisionDetection::ContinuousSpeculative, true}};
  float z = 0.f;
  for (const Case& c : cases) {
    Box(w, "Wall", Vec3(5, 0, z), Vec3(0.1f, 2, 2));
    Entity& bullet = Sphere(w, "Bullet", Vec3(0, 0, z), 0.05f);
    RigidBody& b = bullet.Add<RigidBody>();
    b.SetUseGravity(false);
    b.SetCollisionDetection(c.mode);
    EXPECT_EQ(b.GetCollisionDetection(), c.mode);
    // At 300 units a second one step covers 300 * 0.02 = 6 units. The bullet goes from x = 0 to x
    // = 6 and never overlaps the 0.1 thick wall at x = 5 at the end of a step, so only a swept or
    // predictive test can catch it.
    b.SetVelocity(Vec3(300, 0, 0));
    Step(3);
    EXPECT_EQ(bullet.Position().x < 5.f, c.stopped) << static_cast<int>(c.mode);
    z += 10.f;
  }
}

TEST_F(BodyScene, FixedJointKeepsBodiesTogetherWhileMoving) {
  Entity& a = Box(w, "A", Vec3(0, 5, 0), Vec3(0.5f));
  RigidBody& ba = a.Add<RigidBody>();
  Entity& b = Box(w, "B", Vec3(1, 5, 0), Vec3(0.5f));
  RigidBody& bb = b.Add<RigidBody>();
  a.Add<FixedJoint>().connectedBody = &bb;
  Floor(w);
  ba.SetVelocity(Vec3(0, 0, 3));
  tw.RunSeconds(2.0);
  EXPECT_GT(a.Position().z, 1.f);                        // the pair moved
  EXPECT_LT(a.Position().y, 1.f);                        // and fell
  EXPECT_NEAR(glm::length(b.Position() - a.Position()), 1.f, 0.02f);
  // The pair may tumble as it lands, so the offset is turned into A's own frame. There it must
  // still be about one unit along x, wherever the pair faces in the world.
  const Vec3 local = glm::inverse(a.Rotation()) * (b.Position() - a.Position());
  EXPECT_NEAR(local.x, 1.f, 0.03f);
  EXPECT_LT(Angle(a.Rotation(), b.Rotation()), 2.f);
  // Without the joint the same push separates them.
  a.Get<FixedJoint>()->SetEnabled(false);
  ba.SetVelocity(Vec3(0, 0, 5));
  tw.RunSeconds(0.5);
  EXPECT_GT(glm::length(b.Position() - a.Position()), 1.5f);
}

TEST_F(BodyScene, RagdollJointHoldsTheAnchorAndProjects) {
  Entity& upper = Box(w, "Upper", Vec3(0, 5, 0), Vec3(0.3f, 1.f, 0.3f));
  RigidBody& up = upper.Add<RigidBody>();
  up.SetKinematic(true);
  Entity& lower = Box(w, "Lower", Vec3(0, 4, 0), Vec3(0.3f, 1.f, 0.3f));
  lower.Add<RigidBody>();
  auto& joint = lower.Add<RagdollJoint>();
  // Half a unit above the lower box's centre is (0, 4.5, 0), exactly where the upper box ends. The
  // upper body is kinematic, so this point stays fixed and can serve as the reference below.
  joint.anchor = Vec3(0, 0.5f, 0);
  joint.connectedBody = &up;
  tw.RunFrames(2);
  lower.Get<RigidBody>()->SetVelocity(Vec3(4, 0, 0));
  tw.RunSeconds(2.0);
  const Vec3 anchor = lower.TransformPoint(Vec3(0, 0.5f, 0));
  EXPECT_NEAR(glm::length(anchor - Vec3(0, 4.5f, 0)), 0.f, 0.1f);
  EXPECT_LT(lower.Position().y, 4.5f);  // hangs below the anchor

  // Yanked far away, projection brings it back within projectionDistance in one step;
  // the constraint alone needs many.
  for (bool project : {true, false}) {
    joint.enableProjection = project;
    lower.SetPosition(Vec3(3, 4, 0));
    Step();
    const float gap = glm::length(lower.TransformPoint(Vec3(0, 0.5f, 0)) - Vec3(0, 4.5f, 0));
    if (project) {
      EXPECT_LE(gap, joint.projectionDistance + 0.02f);
    } else {
      EXPECT_GT(gap, 0.5f);
    }
    // Gives the joint time to pull the body back, so that the second pass does not start from the
    // leftover gap of the first.
    tw.RunSeconds(1.0);
  }
}

TEST_F(BodyScene, SameSceneSameResult) {
  // Each call builds a separate world, so nothing can leak from the first run into the second. The
  // coordinates are then compared without tolerance, because even a tiny difference would mean the
  // simulation is not repeatable.
  auto run = [] {
    TestWorld t;
    Floor(t.world);
    std::vector<Entity*> boxes;
    for (int i = 0; i < 12; ++i) {
      Entity& e = Box(t.world, "B", Vec3(0.3f * (i % 3), 1.f + 1.1f * i, 0.2f * (i % 2)), Vec3(1.f));
      e.SetEuler(Vec3(10.f * i, 7.f * i, 0));
      e.Add<RigidBody>();
      boxes.push_back(&e);
    }
    boxes[3]->Get<RigidBody>()->AddForce(Vec3(40, 0, 0), ForceMode::Impulse);
    t.RunSeconds(3.0);
    std::vector<Vec3> out;
    for (Entity* e : boxes) out.push_back(e->Position());
    return out;
  };
  const auto a = run();
  const auto b = run();
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].x, b[i].x);
    EXPECT_EQ(a[i].y, b[i].y);
    EXPECT_EQ(a[i].z, b[i].z);
  }
  // The stack really moved (not a frozen scene).
  EXPECT_LT(a[11].y, 10.f);
}

TEST_F(BodyScene, DestroyingPartsMidSimulationIsSafe) {
  Floor(w);
  Entity& a = Box(w, "A", Vec3(0, 2, 0), Vec3(0.5f));
  RigidBody& ba = a.Add<RigidBody>();
  Entity& b = Box(w, "B", Vec3(0.6f, 2, 0), Vec3(0.5f));
  b.Add<RigidBody>();
  Entity& arm = Box(w, "Arm", Vec3(0, 2.6f, 0), Vec3(0.3f), &a);
  b.Add<FixedJoint>().connectedBody = &ba;
  tw.RunFrames(10);
  // First a child collider is taken out of a live compound body, then the body at the other end of
  // B's joint is destroyed. Steps run after each removal so that stale references would be
  // exercised.
  w.Destroy(arm);
  tw.RunFrames(5);
  w.Destroy(a);
  tw.RunSeconds(1.0);
  EXPECT_LT(b.Position().y, 0.5f);  // joint gone, still simulated
  // The floor below the origin gives the ray something to hit, which the dereference relies on.
  EXPECT_FALSE(physics.Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 20.f)->entity->Name() == "Arm");
}

}  // namespace
