/*
 * Drives the player controller frame by frame with scripted input and compares its sprint factor,
 * horizontal speed and vertical speed with per-frame arithmetic. A Walker puts the player either
 * at rest on a floor or high in the open air; a test then queues a script, runs frames and reads
 * the controller's fields and the entity's position. Frame numbers in a script count from the
 * first frame run after the Script call. Expected values are built from the world's own frame
 * time, so the number of frames run before a check is part of its result.
 */
#include <gtest/gtest.h>

#include "tests/player/GameFixture.h"

using namespace platform;
using namespace gamefix;

namespace {

// The floor pointer is set only for a grounded player and is null in the air. The sprint factor is
// assigned after settling, because time on the ground moves it towards 1 and would eat into a
// starting value such as 10.
struct Walker {
  TestWorld tw;
  World& w = tw.world;
  Player p;
  Entity* floor = nullptr;

  // The player standing at the origin facing +Z, or placed high in the open air.
  explicit Walker(bool onFloor, float sprintFactor = 1.f) {
    EmptyLevel(w);
    if (onFloor) floor = &Floor(w);
    else SpawnPoint(w, {0.f, 100.f, 0.f}, 0.f);
    if (onFloor) SpawnPoint(w, {0.f, 0.f, 0.f}, 0.f);
    p = MakePlayer(w);
    if (onFloor) Settle(tw, p);
    p.fps->sprintSpeed = sprintFactor;
  }
};

}  // namespace

TEST(Sprint, FactorRisesAndFallsByTheFrameTimeOnTheGround) {
  Walker s(true);
  const float dt = s.tw.frameTime;
  Script(s.w, "frame 1 press Sprint\nframe 200 release Sprint\n");
  int rising = 0;
  for (int frame = 1; frame < 200; ++frame) {
    const float before = s.p.fps->sprintSpeed;
    s.tw.RunFrame();
    const float after = s.p.fps->sprintSpeed;
    // The value before the frame decides whether it may still rise, so the last step can overshoot
    // 2 by less than one frame time. From 1 to 2 in steps of 1/60 takes 60 frames, give or take
    // one for float rounding.
    if (before < 2.f) {
      ++rising;
      EXPECT_NEAR(after - before, dt, 1e-5f) << "frame " << frame;
    } else {
      EXPECT_EQ(after, before) << "frame " << frame;
    }
  }
  EXPECT_NEAR(rising, 60, 1);  // about one second
  EXPECT_GE(s.p.fps->sprintSpeed, 2.f);
  EXPECT_LT(s.p.fps->sprintSpeed, 2.f + dt);

  int falling = 0;
  for (int frame = 200; frame < 400; ++frame) {
    const float before = s.p.fps->sprintSpeed;
    s.tw.RunFrame();
    if (before > 1.f) {
      ++falling;
      EXPECT_NEAR(before - s.p.fps->sprintSpeed, dt, 1e-5f) << "frame " << frame;
    }
  }
  EXPECT_NEAR(falling, 60, 1);
  EXPECT_LE(s.p.fps->sprintSpeed, 1.f);
  EXPECT_GT(s.p.fps->sprintSpeed, 1.f - dt);
}

TEST(Sprint, FactorIsFrozenInTheAir) {
  for (const bool held : {true, false}) {
    SCOPED_TRACE(held);
    // A start of 1.5 leaves room both ways, so a rise with the key held or a fall without it would
    // show.
    Walker s(false, 1.5f);
    s.tw.RunFrame();  // leaves the ground (grounded still counts in this first frame)
    ASSERT_FALSE(s.p.fps->isGrounded);
    const float factor = s.p.fps->sprintSpeed;
    if (held) Script(s.w, "frame 1 press Sprint\n");
    s.tw.RunFrames(30);
    ASSERT_FALSE(s.p.fps->isGrounded);
    EXPECT_EQ(s.p.fps->sprintSpeed, factor);
  }
}

TEST(Walking, DefaultFactorTenStartsAtFiftyUnitsPerSecondAndFallsToOne) {
  Walker s(true, 10.f);
  EXPECT_EQ(FPS_Player_Controller().sprintSpeed, 10.f);  // the component's own default
  const float dt = s.tw.frameTime;
  Script(s.w, "frame 1 axis Vertical 1\nframe 6 axis Vertical 0\n");
  s.tw.RunFrame();  // the first step
  for (int frame = 2; frame <= 5; ++frame) {
    const float factor = s.p.fps->sprintSpeed;
    const Vec3 from = s.p.entity->Position();
    // With speed 5, the second frame moves at 5 x (10 - 1/60), about 49.9 units per second, and
    // only then lowers the factor.
    s.tw.RunFrame();
    const Vec3 step = Flat(s.p.entity->Position() - from);
    // This frame's move uses the factor from before this frame's change.
    EXPECT_NEAR(step.z / dt, s.p.fps->speed * factor, 0.05f) << "frame " << frame;
    EXPECT_NEAR(step.x, 0.f, 1e-4f);
    EXPECT_NEAR(s.p.fps->sprintSpeed, factor - dt, 1e-5f);
  }
  EXPECT_NEAR(s.p.fps->sprintSpeed, 10.f - 5.f * dt, 1e-4f);
  // One unit per second of ground time.
  s.tw.RunFrames(55);
  EXPECT_NEAR(s.p.fps->sprintSpeed, 9.f, 1e-3f);
  // Going from 9 down to 1 takes 8 s; the ninth second shows that the factor stops there.
  s.tw.RunSeconds(9.0);
  EXPECT_LE(s.p.fps->sprintSpeed, 1.f);
  EXPECT_GT(s.p.fps->sprintSpeed, 1.f - dt);
}

TEST(Walking, InTheAirTheHorizontalSpeedIsOneAndAQuarterTimesThatOnTheGround) {
  struct Case {
    bool onFloor;
    float unitsPerSecond;
  };
  for (const Case c : {Case{true, 5.f}, Case{false, 6.25f}}) {
    SCOPED_TRACE(c.onFloor);
    Walker s(c.onFloor);
    // The first frame in the air still counts as grounded, so it takes a second one before
    // isGrounded can be relied on.
    s.tw.RunFrames(2);
    ASSERT_EQ(s.p.fps->isGrounded, c.onFloor);
    Script(s.w, "frame 1 axis Vertical 1\nframe 1 axis Horizontal 1\n");
    const Vec3 from = s.p.entity->Position();
    s.tw.RunFrames(30);
    const Vec3 moved = Flat(s.p.entity->Position() - from);
    const float seconds = 30.f * s.tw.frameTime;
    // Forward and right at full tilt: the two add up, unnormalised.
    EXPECT_NEAR(moved.x / seconds, c.unitsPerSecond, 0.02f);
    EXPECT_NEAR(moved.z / seconds, c.unitsPerSecond, 0.02f);
  }
}

TEST(Gravity, AccumulatesWhileStandingAndAJumpReplacesIt) {
  Walker s(true);
  const float dt = s.tw.frameTime;
  s.tw.RunFrames(240);  // 4 s standing still
  EXPECT_TRUE(s.p.fps->isGrounded);
  // Gravity adds 5 units per second each second: 240 frames of 5/60 make 20. This holds only if
  // the vertical speed is zero when the Walker is ready.
  EXPECT_NEAR(s.p.fps->jumpDirection.y, -20.f, 1e-3f);
  EXPECT_NEAR(s.p.entity->Position().y, 0.f, 0.02f);

  Script(s.w, "frame 1 tap Jump\n");
  const float y0 = s.p.entity->Position().y;
  s.tw.RunFrame();
  // The jump sets the speed to 20 and the same frame's gravity takes off 5/60, leaving about
  // 19.92. Added to the stored -20 instead, it would barely lift the player.
  EXPECT_NEAR(s.p.fps->jumpDirection.y, 20.f - 5.f * dt, 1e-3f);
  EXPECT_NEAR(s.p.entity->Position().y - y0, (20.f - 5.f * dt) * dt, 1e-3f);
  EXPECT_FALSE(s.p.fps->isGrounded);
  // The tap lasts one frame: no second jump, gravity takes over.
  s.tw.RunFrame();
  EXPECT_NEAR(s.p.fps->jumpDirection.y, 20.f - 10.f * dt, 1e-3f);
}

TEST(Gravity, LosingTheGroundAfterStandingFallsAtTheAccumulatedSpeedAtOnce) {
  Walker s(true);
  const float dt = s.tw.frameTime;
  s.tw.RunFrames(240);
  s.w.Destroy(*s.floor);
  // The player still stands during this frame, so gravity has now been added 241 times. The next
  // frame adds it once more and falls at 20 + 10/60, about 20.17 units per second, or 0.336 units
  // in that frame.
  s.tw.RunFrame();  // the floor goes at the end of this frame
  const float y0 = s.p.entity->Position().y;
  s.tw.RunFrame();
  EXPECT_NEAR(y0 - s.p.entity->Position().y, (20.f + 10.f * dt) * dt, 1e-3f);
  EXPECT_FALSE(s.p.fps->isGrounded);
}
