/*
 * Pins down the conventions of the math helpers: angles in degrees, forward along +Z, right along
 * +X and up along +Y. Rotations are mostly checked by the direction they give or by the angle
 * between them, because different numbers can describe the same rotation.
 */
#include <gtest/gtest.h>

#include "platform/math/MathUtil.h"

using namespace platform;

namespace {
void ExpectVec(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

TEST(MathConventions, YawTurnsForwardTowardRightAndPitchLooksDown) {
  ExpectVec(Euler(0, 90, 0) * kForward, kRight);
  ExpectVec(Forward(Euler(0, 90, 0)), {1, 0, 0});
  ExpectVec(Right(Euler(0, 90, 0)), {0, 0, -1});
  EXPECT_LT(Forward(Euler(30, 0, 0)).y, 0.f);
  EXPECT_GT(Forward(Euler(-30, 0, 0)).y, 0.f);
  // Yaw is applied after pitch: a pitched, yawed camera still looks down.
  const Vec3 f = Forward(Euler(45, 90, 0));
  EXPECT_NEAR(f.y, -std::sqrt(0.5f), 1e-4f);
  EXPECT_GT(f.x, 0.5f);
}

TEST(MathConventions, EulerRoundTrip) {
  struct Case {
    Vec3 e;
  };
  for (Case c : {Case{{10, 20, 30}}, Case{{0, 270, 0}}, Case{{80, 0, 0}}, Case{{350, 45, 5}}}) {
    const Quat q = Euler(c.e);
    // Compares rotations rather than angles, since the angles read back may differ from those put
    // in, as the -10 that returns as 350 below shows.
    const Quat back = Euler(EulerAngles(q));
    EXPECT_LT(Angle(q, back), 0.01f) << c.e.x << " " << c.e.y << " " << c.e.z;
  }
  ExpectVec(EulerAngles(Euler(-10, 0, 0)), {350, 0, 0}, 1e-3f);
}

TEST(MathConventions, LookRotationAndTurnAboutUp) {
  ExpectVec(Forward(LookRotation({1, 0, 0})), {1, 0, 0});
  ExpectVec(Up(LookRotation({1, 0, 0})), {0, 1, 0});
  ExpectVec(Forward(LookRotation({0, 1, 0})), {0, 1, 0});  // parallel to up still works
  // A zero direction has no heading, so the result is the identity rather than NaN.
  EXPECT_LT(Angle(LookRotation(Vec3(0.f)), kIdentity), 1e-4f);
  const Quat turned = TurnAboutUp(Euler(0, 30, 0), 60);
  ExpectVec(Forward(turned), {1, 0, 0});
  // The own up axis: a rolled rotation turns about its own up, not the world's.
  const Quat rolled = Euler(0, 0, 90);
  ExpectVec(Up(TurnAboutUp(rolled, 45)), Up(rolled));
}

TEST(MathConventions, SafeNormaliseGivesZeroForTinyVectors) {
  // The cut-off is on length: 0.00001 still counts as zero, while 0.0001 is already normalised.
  ExpectVec(SafeNormalize({0.000005f, 0, 0}), {0, 0, 0});
  ExpectVec(SafeNormalize({0.00001f, 0, 0}), {0, 0, 0});
  ExpectVec(SafeNormalize({0.0001f, 0, 0}), {1, 0, 0});
  ExpectVec(SafeNormalize({3, 0, 4}), {0.6f, 0, 0.8f});
}

TEST(MathConventions, SlerpAndRotateTowards) {
  const Quat a = Euler(0, 0, 0), b = Euler(0, 90, 0);
  EXPECT_NEAR(Angle(Slerp(a, b, 0.5f), Euler(0, 45, 0)), 0.f, 0.01f);
  EXPECT_NEAR(Angle(RotateTowards(a, b, 10.f), Euler(0, 10, 0)), 0.f, 0.01f);
  // A step larger than the remaining 90 degrees stops at the target.
  EXPECT_NEAR(Angle(RotateTowards(a, b, 200.f), b), 0.f, 0.01f);
  // The difference takes the short way across 360, so 350 to 10 is +20 and not -340.
  EXPECT_NEAR(DeltaAngle(350, 10), 20.f, 1e-4f);
  EXPECT_NEAR(SignedAngle(kForward, kRight, kUp), 90.f, 1e-3f);
}

TEST(MathConventions, SmoothDampApproachesWithoutOvershoot) {
  // vel carries the speed from one call to the next and must persist through the loop. The 600
  // steps cover 10 s, a hundred times the smoothing time of 0.1 s.
  float v = 0, vel = 0;
  for (int i = 0; i < 600; ++i) {
    v = SmoothDamp(v, 1.f, vel, 0.1f, 1.f / 60.f);
    ASSERT_LE(v, 1.f);
  }
  EXPECT_NEAR(v, 1.f, 1e-3f);
}
