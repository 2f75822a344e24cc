#include <gtest/gtest.h>

#include "platform/animation/AnimationClip.h"

using namespace platform;

TEST(AnimationClip, PositionKeysBlendLinearlyAndHoldAtTheEnds) {
  AnimationClip clip("walk", 2.f, true);
  // Added out of order; the 1.0 key is written twice and the second value wins.
  clip.KeyPosition("Hips", 2.f, Vec3(0, 0, 4))
      .KeyPosition("Hips", 0.f, Vec3(0, 0, 0))
      .KeyPosition("Hips", 1.f, Vec3(9, 9, 9))
      .KeyPosition("Hips", 1.f, Vec3(0, 2, 2));
  const auto* curve = clip.FindCurve("Hips");
  ASSERT_NE(curve, nullptr);
  ASSERT_EQ(curve->position.size(), 3u);
  struct Case {
    float t;
    Vec3 expected;
  } cases[] = {
      {-1.f, {0, 0, 0}}, {0.f, {0, 0, 0}}, {0.5f, {0, 1, 1}}, {1.f, {0, 2, 2}},
      {1.25f, {0, 1.5f, 2.5f}}, {2.f, {0, 0, 4}}, {5.f, {0, 0, 4}},
  };
  for (const auto& c : cases) {
    const Vec3 v = AnimationClip::Sample(curve->position, c.t);
    EXPECT_NEAR(glm::length(v - c.expected), 0.f, 1e-5f) << "t=" << c.t;
  }
  EXPECT_EQ(clip.FindCurve("Head"), nullptr);
}

TEST(AnimationClip, RotationKeysSlerpAlongTheShorterArc) {
  AnimationClip clip("turn", 1.f, false);
  // 350 degrees of yaw is 10 degrees the other way: the midpoint is 0, not 180.
  clip.KeyEuler("Spine", 0.f, Vec3(0, 10, 0)).KeyEuler("Spine", 1.f, Vec3(0, 350, 0));
  const auto& keys = clip.FindCurve("Spine")->rotation;
  EXPECT_LT(Angle(AnimationClip::Sample(keys, 0.5f), kIdentity), 0.01f);
  EXPECT_NEAR(Angle(AnimationClip::Sample(keys, 0.25f), Euler(0, 5, 0)), 0.f, 0.01f);
  // A negated quaternion is the same rotation and must not spin the long way round.
  AnimationClip flipped("flip", 1.f, false);
  flipped.KeyRotation("Spine", 0.f, Euler(0, 20, 0)).KeyRotation("Spine", 1.f, -Euler(0, 40, 0));
  EXPECT_NEAR(Angle(AnimationClip::Sample(flipped.FindCurve("Spine")->rotation, 0.5f), Euler(0, 30, 0)), 0.f,
              0.01f);
}

TEST(AnimationClip, EventsKeepTimeOrderWhateverTheOrderAdded) {
  AnimationClip clip("attack", 1.f, false);
  clip.AddEvent(0.8f, "End").AddEvent(0.2f, "Start").AddEvent(0.5f, "Hit").AddEvent(0.5f, "Sound");
  std::vector<std::string> names;
  for (const auto& e : clip.events) names.push_back(e.method);
  EXPECT_EQ(names, (std::vector<std::string>{"Start", "Hit", "Sound", "End"}));
}
