/*
 * Runs small worlds through simulated time and counts how often clip events reach components on
 * the animator's entity. Each test adds events to a clip, wraps it in a controller, builds the rig
 * and registers handler names before time runs. The counts kept by the receiver are then compared
 * with the number of event times that play should have crossed. Frame rate, speed and enabled
 * state vary, so an event is met by short steps, by steps longer than the clip, or by no progress
 * at all.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"

using namespace platform;
using namespace animfix;

namespace {

// No default state is set, so the single state added here is where the machine starts and the clip
// plays without a trigger.
std::shared_ptr<AnimatorController> OneClip(std::shared_ptr<AnimationClip> clip) {
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Walk", std::move(clip));
  return c;
}

}  // namespace

TEST(AnimationEvents, FireOncePerPassIncludingFramesThatJumpOverThem) {
  // For a looping one-second clip the event times are 0.5, 1.5, 2.5 and so on, and expected is how
  // many of them lie within seconds. The end of a step counts: one 2.5 s frame starts at 0 and
  // lands exactly on the third event, which must still fire.
  struct Case {
    float fps;
    bool loop;
    double seconds;
    int expected;
  } cases[] = {
      {60.f, true, 0.45, 0},   // not reached yet
      {60.f, true, 0.55, 1},
      {60.f, true, 2.75, 3},   // 0.5, 1.5, 2.5
      {60.f, false, 2.75, 1},  // a clip that does not loop plays once
      {2.f, true, 2.75, 3},    // every half-second frame lands on or past the event
      {0.4f, true, 2.5, 3},    // a single 2.5 s frame covers three passes
      {0.4f, false, 2.5, 1},
  };
  for (const auto& k : cases) {
    TestWorld tw(1, k.fps);
    auto clip = Clip("walk", 1.f, k.loop);
    clip->AddEvent(0.5f, "Footstep");
    Rig rig = MakeRig(tw.world, OneClip(clip));
    rig.receiver->Listen("Footstep");
    tw.RunSeconds(k.seconds);
    EXPECT_EQ(rig.receiver->Count("Footstep"), k.expected)
        << "fps " << k.fps << (k.loop ? " looping" : " once") << " for " << k.seconds << " s";
  }
}

TEST(AnimationEvents, NoEventsWhileDisabledPausedOrInactiveAndPlayResumesAfter) {
  // Three different ways to halt play, all held to the same result: no events, no bone writes, and
  // the play position kept.
  enum class Stop { Disable, SpeedZero, Deactivate };
  for (Stop stop : {Stop::Disable, Stop::SpeedZero, Stop::Deactivate}) {
    TestWorld tw;
    auto clip = Clip("walk", 1.f, true);
    clip->AddEvent(0.5f, "Footstep");
    clip->KeyEuler("Arm", 0.f, Vec3(0, 0, 0)).KeyEuler("Arm", 1.f, Vec3(0, 90, 0));
    Rig rig = MakeRig(tw.world, OneClip(clip));
    rig.receiver->Listen("Footstep");
    // A quarter second is short of the event but has already turned the arm by about 22 degrees,
    // so a reset to the start pose would show up below.
    tw.RunSeconds(0.25);
    const Quat held = rig.arm->LocalRotation();
    // The version is compared as well as the rotation, because writing an equal rotation again
    // would still pass the rotation check.
    const uint64_t version = rig.arm->PoseVersion();
    switch (stop) {
      case Stop::Disable: rig.animator->SetEnabled(false); break;
      case Stop::SpeedZero: rig.animator->speed = 0.f; break;
      case Stop::Deactivate: rig.root->SetActive(false); break;
    }
    // Had play gone on from 0.25 s to 3.25 s, it would have crossed the event three times.
    tw.RunSeconds(3.0);
    EXPECT_EQ(rig.receiver->Count("Footstep"), 0) << static_cast<int>(stop);
    EXPECT_EQ(rig.arm->PoseVersion(), version) << "bones are left where they are";
    EXPECT_EQ(rig.arm->LocalRotation(), held);

    switch (stop) {
      case Stop::Disable: rig.animator->SetEnabled(true); break;
      case Stop::SpeedZero: rig.animator->speed = 1.f; break;
      case Stop::Deactivate: rig.root->SetActive(true); break;
    }
    // 0.25 + 0.2 = 0.45 s is still short of the event, and the 0.1 s after it reaches 0.55 s.
    // Catching up on the three stopped seconds would deliver events here.
    tw.RunSeconds(0.2);
    EXPECT_EQ(rig.receiver->Count("Footstep"), 0) << "play resumes at 0.25 s, not from where the clock got to";
    tw.RunSeconds(0.1);
    EXPECT_EQ(rig.receiver->Count("Footstep"), 1) << static_cast<int>(stop);
  }
}

TEST(AnimationEvents, AnimatorSpeedAndStateSpeedScalePlayTime) {
  TestWorld tw;
  auto clip = Clip("walk", 1.f, true);
  clip->AddEvent(0.5f, "Footstep");
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Walk", clip, 2.f);
  Rig rig = MakeRig(tw.world, c);
  rig.receiver->Listen("Footstep");
  rig.animator->speed = 1.5f;  // three passes a second
  // State speed 2 times animator speed 1.5 gives 3, so 1.05 s is 3.15 passes and crosses 0.5, 1.5
  // and 2.5. NormalizedTime keeps the whole passes instead of wrapping. One frame is 0.05 of a
  // pass, which the tolerance of 0.06 covers.
  tw.RunSeconds(1.05);
  EXPECT_EQ(rig.receiver->Count("Footstep"), 3);
  EXPECT_NEAR(rig.animator->NormalizedTime(), 3.15f, 0.06f);
}

TEST(AnimationEvents, StartEventsFireOnEntryAndEventsReachEveryComponent) {
  TestWorld tw;
  auto attack = Clip("attack", 1.f, false);
  attack->AddEvent(0.f, "Swing").AddEvent(1.f, "Recover");
  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger("Attack");
  // A state may have no clip. Added first, it is where the machine waits for the trigger.
  c->AddState("Idle", nullptr);
  c->AddState("Attack", attack);
  c->AddTransition("Idle", "Attack").OnTrigger("Attack");
  Rig rig = MakeRig(tw.world, c);
  auto& second = rig.root->Add<Receiver>();
  rig.receiver->Listen("Swing");
  second.Listen("Swing");
  rig.receiver->Listen("Recover");
  tw.RunFrames(2);
  rig.animator->SetTrigger("Attack");
  tw.RunFrame();
  EXPECT_EQ(rig.receiver->Count("Swing"), 1) << "an event at 0 fires as the state is entered";
  EXPECT_EQ(second.Count("Swing"), 1);
  // The first step stops just short of the one-second end and the next goes past it. The further
  // second shows that a clip resting on its last frame does not fire its end event again.
  tw.RunSeconds(0.95);
  EXPECT_EQ(rig.receiver->Count("Recover"), 0);
  tw.RunSeconds(0.1);
  EXPECT_EQ(rig.receiver->Count("Recover"), 1) << "an event at the very end of a clip that stops there";
  tw.RunSeconds(1.0);
  EXPECT_EQ(rig.receiver->Count("Recover"), 1);
  EXPECT_EQ(rig.receiver->Count("Swing"), 1);
}

TEST(AnimationEvents, HandlerThatDisablesTheAnimatorStopsTheRestOfTheFrame) {
  TestWorld tw(1, 2.f);  // one half-second frame crosses both events
  auto clip = Clip("attack", 1.f, true);
  clip->AddEvent(0.2f, "First").AddEvent(0.4f, "Second");
  clip->KeyPosition("Arm", 0.f, Vec3(0)).KeyPosition("Arm", 1.f, Vec3(1, 0, 0));
  Rig rig = MakeRig(tw.world, OneClip(clip));
  rig.receiver->Listen("Second");
  Animator* a = rig.animator;
  // The handler runs in the middle of the animator's own update, so the animator has to look at
  // its enabled state again after each event it delivers.
  rig.receiver->Expose("First", [a] { a->SetEnabled(false); });
  tw.RunFrame();
  EXPECT_EQ(rig.receiver->Count("Second"), 0);
  // A pose written for 0.5 s would put the arm at x = 0.5. Zero therefore also shows that events
  // are delivered before the pose is applied.
  EXPECT_EQ(rig.arm->LocalPosition(), Vec3(0)) << "a disabled animator writes no pose";
}

TEST(AnimationEvents, MissingReceiverIsLoggedOnceAndDestroyedAnimatorsAreDropped) {
  TestWorld tw(1, 2.f);
  auto clip = Clip("walk", 1.f, true);
  clip->AddEvent(0.5f, "Nobody");
  Rig rig = MakeRig(tw.world, OneClip(clip));
  // The event is crossed at 0.5, 1.5 and 2.5 s with nobody exposing the method, yet one line is
  // logged.
  tw.RunSeconds(3.0);
  EXPECT_EQ(tw.LinesWith("'Nobody'").size(), 1u);
  // The rig's pointers must not be used once the entity is gone, so the last check looks it up by
  // name.
  tw.world.Destroy(*rig.root);
  tw.RunSeconds(1.0);  // under AddressSanitizer: no update reaches the freed animator
  EXPECT_EQ(tw.world.FindByName("Enemy"), nullptr);
}
