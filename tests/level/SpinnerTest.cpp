// The spinners: turn about the object's own up axis, in proportion to the frame time.
#include <gtest/gtest.h>

#include <cmath>

#include "level/RotateAndBlowUp.h"
#include "level/Rotator.h"
#include "platform/core/TestWorld.h"
#include "platform/core/World.h"

using namespace platform;

namespace {

// Signed angle (degrees) by which `now` has turned `before` about the object's own up axis,
// checking that the up axis itself stayed put.
float TurnAboutOwnUp(Quat before, Quat now) {
  const Quat delta = glm::inverse(before) * now;  // in the object's own space
  const Vec3 axisRotated = delta * kUp;
  EXPECT_NEAR(glm::length(axisRotated - kUp), 0.f, 1e-4f) << "turned about another axis";
  const Vec3 f = delta * kForward;
  return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace

TEST(Spinners, RotatorTurnsNinetyDegreesInHalfASecond) {
  // Uneven frames that add up to 0.5 s.
  TestWorld tw;
  Entity& e = tw.world.CreateEntity("Spinner");
  e.Add<game::Rotator>();
  tw.RunFrame();  // start step and a first frame
  const Quat before = e.Rotation();
  for (float dt : {0.1f, 0.05f, 0.2f, 0.15f}) tw.world.Frame(dt);
  EXPECT_NEAR(TurnAboutOwnUp(before, e.Rotation()), 90.f, 0.01f);
}

TEST(Spinners, RotateAndBlowUpFollowsItsSpeed) {
  struct Case {
    float speed, expected;  // expected after one second
  };
  for (const Case c : {Case{0.f, 0.f}, Case{50.f, 50.f}, Case{-30.f, -30.f}, Case{120.f, 120.f}}) {
    SCOPED_TRACE(c.speed);
    TestWorld tw(1, 50.f);
    Entity& e = tw.world.CreateEntity("Spinner");
    e.Add<game::RotateAndBlowUp>().rotationSpeed = c.speed;
    tw.RunFrame();
    const Quat before = e.Rotation();
    tw.RunFrames(50);
    EXPECT_NEAR(TurnAboutOwnUp(before, e.Rotation()), c.expected, 0.01f);
  }
  EXPECT_FLOAT_EQ(game::RotateAndBlowUp().rotationSpeed, 50.f);
}

TEST(Spinners, TiltedOrParentedObjectSpinsAboutItsOwnUpAxis) {
  TestWorld tw;
  World& w = tw.world;
  Entity& parent = w.CreateEntity("Bone");
  parent.SetRotation(AngleAxis(40.f, kRight));
  Entity& e = w.CreateEntity("Pivot", &parent);
  e.SetLocalRotation(AngleAxis(30.f, kForward));
  e.Add<game::Rotator>();
  tw.RunFrame();
  const Vec3 axis = e.Up();
  ASSERT_LT(axis.y, 0.9f) << "really tilted";
  const Quat before = e.Rotation();
  tw.world.Frame(0.25f);
  EXPECT_NEAR(glm::length(e.Up() - axis), 0.f, 1e-4f) << "the tilted axis stays";
  EXPECT_NEAR(TurnAboutOwnUp(before, e.Rotation()), 45.f, 0.01f);
  // Not a turn about the world's vertical: the forward axis swept a cone about the tilted up.
  const Quat aboutWorld = AngleAxis(45.f, kUp) * before;
  EXPECT_GT(glm::length(aboutWorld * kForward - e.Forward()), 0.05f);
}
