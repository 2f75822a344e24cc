#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/TestWorld.h"
#include "platform/render/CameraRig.h"
#include "platform/render/PerlinNoise.h"

using namespace platform;

TEST(CameraRig, TurnsSmoothlyTowardItsTargetWithoutOvershoot) {
  TestWorld tw;
  Entity& target = tw.world.CreateEntity("target");
  target.SetPosition(Vec3(10, 0, 0));
  Entity& cam = tw.world.CreateEntity("cam");
  auto& rig = cam.Add<CameraRig>();
  rig.lookAt = &target;
  auto angleToTarget = [&] { return Angle(cam.Forward(), target.Position() - cam.Position()); };
  float last = angleToTarget();
  ASSERT_NEAR(last, 90.f, 1e-3f);
  tw.RunFrame();
  // One frame turns part of the way, not all of it.
  EXPECT_LT(angleToTarget(), last);
  EXPECT_GT(angleToTarget(), 80.f);
  for (int i = 0; i < 240; ++i) {
    last = angleToTarget();
    tw.RunFrame();
    EXPECT_LE(angleToTarget(), last + 0.01f);
  }
  EXPECT_LT(angleToTarget(), 0.5f);
  // A lost target leaves the rig where it points.
  tw.world.Destroy(target);
  tw.RunFrame();  // removed at the end of this frame
  const Quat held = cam.Rotation();
  tw.RunFrames(5);
  EXPECT_EQ(cam.Rotation(), held);
}

TEST(PerlinNoise, SmoothBoundedAndVaried) {
  float lo = 1.f, hi = 0.f, worstJump = 0.f;
  for (int i = 0; i < 4000; ++i) {
    const float x = static_cast<float>(i) * 0.0137f - 20.f, y = static_cast<float>(i % 97) * 0.31f;
    const float n = PerlinNoise(x, y);
    lo = std::min(lo, n);
    hi = std::max(hi, n);
    worstJump = std::max(worstJump, std::fabs(PerlinNoise(x + 0.001f, y) - n));
    EXPECT_EQ(n, PerlinNoise(x, y));
  }
  EXPECT_GE(lo, 0.f);
  EXPECT_LE(hi, 1.f);
  EXPECT_GT(hi - lo, 0.5f);   // uses most of its range
  EXPECT_LT(worstJump, 0.01f);  // no steps between neighbours
  // Lattice points sit at the middle; the noise repeats every 256.
  for (auto [x, y] : {std::pair{0.f, 0.f}, {3.f, 7.f}, {-12.f, 5.f}}) EXPECT_FLOAT_EQ(PerlinNoise(x, y), 0.5f);
  EXPECT_NEAR(PerlinNoise(1.3f, 2.7f), PerlinNoise(257.3f, 2.7f), 1e-3f);
  EXPECT_NE(PerlinNoise(1.3f, 2.7f), PerlinNoise(2.7f, 1.3f));
}
