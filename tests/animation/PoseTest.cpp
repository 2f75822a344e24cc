/*
 * Plays clips on the root, Body and Arm chain and compares the resulting local transforms with
 * values worked out by hand. Curves are matched to entities by name beneath the animator, and
 * channels without keys keep what the test set. Angle and position tolerances leave room for play
 * time being about one frame away from the nominal time.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"

using namespace platform;
using namespace animfix;

TEST(AnimationPose, ClipKeysANamedBonesLocalRotationAndLeavesOtherChannels) {
  TestWorld tw;
  auto clip = Clip("raise", 1.f, false);
  clip->KeyEuler("Arm", 0.f, Vec3(0, 0, 0)).KeyEuler("Arm", 1.f, Vec3(0, 90, 0));
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Raise", clip);
  Rig rig = MakeRig(tw.world, c);
  // "Arm" is found under "Body"; an "Arm" elsewhere in the world is not ours.
  Entity& stray = tw.world.CreateEntity("Arm");
  rig.arm->SetLocalPosition(Vec3(1, 2, 3));
  rig.root->SetLocalEuler(Vec3(0, 30, 0));
  tw.RunSeconds(0.5);
  // Half of 90 degrees. At 60 frames a second one frame turns the arm 1.5 degrees, hence the
  // tolerance of 2.
  EXPECT_NEAR(Angle(rig.arm->LocalRotation(), Euler(0, 45, 0)), 0.f, 2.f);
  tw.RunSeconds(1.0);
  EXPECT_NEAR(Angle(rig.arm->LocalRotation(), Euler(0, 90, 0)), 0.f, 0.01f);
  // Yaw adds up to 120 degrees along the chain, and sine and cosine of 120 degrees give x = 0.866
  // and z = -0.5.
  EXPECT_NEAR(glm::length(rig.arm->Forward() - Vec3(0.8660254f, 0.f, -0.5f)), 0.f, 1e-3f)
      << "local rotation composes with the parents' (30 + 90 degrees of yaw)";
  EXPECT_EQ(rig.arm->LocalPosition(), Vec3(1, 2, 3)) << "an unkeyed channel is not touched";
  EXPECT_EQ(stray.LocalRotation(), kIdentity);
  EXPECT_NEAR(Angle(rig.root->LocalRotation(), Euler(0, 30, 0)), 0.f, 0.01f);
}

TEST(AnimationPose, PositionScaleAndTheRootItself) {
  TestWorld tw;
  auto clip = Clip("bob", 1.f, true);
  clip->KeyPosition("Body", 0.f, Vec3(0, 0, 0)).KeyPosition("Body", 1.f, Vec3(0, 2, 0));
  clip->KeyScale("Arm", 0.f, Vec3(1)).KeyScale("Arm", 1.f, Vec3(3));
  clip->KeyPosition("", 0.f, Vec3(5, 0, 0)).KeyPosition("", 1.f, Vec3(5, 0, 0));
  clip->KeyPosition("Tail", 0.f, Vec3(1));  // no such bone: logged, skipped
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Bob", clip);
  Rig rig = MakeRig(tw.world, c);
  // At a quarter of the pass the body's height is 2 * 0.25 = 0.5 and the arm's scale is 1 + 2 *
  // 0.25 = 1.5.
  tw.RunSeconds(1.25);  // wrapped round to a quarter
  EXPECT_NEAR(rig.body->LocalPosition().y, 0.5f, 0.05f);
  EXPECT_NEAR(rig.arm->LocalScale().x, 1.5f, 0.05f);
  EXPECT_EQ(rig.root->LocalPosition(), Vec3(5, 0, 0));
  EXPECT_EQ(tw.LinesWith("'Tail'").size(), 1u);
}

TEST(AnimationPose, CrossFadeBlendsFromThePoseAtTheTransition) {
  TestWorld tw;
  auto down = Clip("down", 1.f, true);
  // A single key holds for the whole clip, so each state has a constant pose and a change in the
  // arm's angle can come only from the transition.
  down->KeyEuler("Arm", 0.f, Vec3(0, 0, 0));
  auto up = Clip("up", 1.f, true);
  up->KeyEuler("Arm", 0.f, Vec3(0, 90, 0));
  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger("Shoot").AddTrigger("FadeOut");
  c->AddState("Down", down);
  c->AddState("Up", up);
  c->AddTransition("Down", "Up").OnTrigger("Shoot").Fade(0.5f);
  c->AddTransition("Up", "Down").OnTrigger("FadeOut");
  Rig rig = MakeRig(tw.world, c);
  Animator& a = *rig.animator;
  tw.RunFrames(2);
  a.SetTrigger("Shoot");
  // The frame that takes the transition already reports the new state, but the blend starts at
  // zero weight and the arm still shows the old pose.
  tw.RunFrame();
  EXPECT_EQ(a.CurrentState(), "Up");
  EXPECT_TRUE(a.IsInTransition());
  EXPECT_LT(Angle(rig.arm->LocalRotation(), kIdentity), 0.01f);
  // Halfway through the 0.5 s fade the arm is halfway to 90 degrees. One frame of fade is worth 3
  // degrees, so 4 is allowed.
  tw.RunSeconds(0.25);
  const float mid = Angle(rig.arm->LocalRotation(), kIdentity);
  EXPECT_NEAR(mid, 45.f, 4.f);
  tw.RunSeconds(0.3);
  EXPECT_FALSE(a.IsInTransition());
  EXPECT_NEAR(Angle(rig.arm->LocalRotation(), Euler(0, 90, 0)), 0.f, 0.01f);
  a.SetTrigger("FadeOut");  // a zero-length transition cuts
  tw.RunFrame();
  EXPECT_LT(Angle(rig.arm->LocalRotation(), kIdentity), 0.01f);
}
