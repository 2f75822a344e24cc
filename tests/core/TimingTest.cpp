/*
 * Checks routines, delayed calls and the clock against exact frame numbers and times. TestWorld
 * advances time by a fixed amount per frame, set by its frame rate, so each due time can be worked
 * out by hand. Routines and pending calls belong to a component, and the tests also check that
 * they end with it.
 */
#include <gtest/gtest.h>

#include "platform/core/TestWorld.h"

using namespace platform;

namespace {
struct Sequencer : Component {
  std::vector<double> resumedAt;
  std::vector<uint64_t> frames;
  // Starts from OnStart, thus in the first frame, and records when each wait ends. The second wait
  // counts from the moment the first one resumed.
  Routine WaitOne() {
    co_await Wait(1.0);
    resumedAt.push_back(Now());
    frames.push_back(world().Time().frameCount);
    co_await Wait(0.5);
    resumedAt.push_back(Now());
  }
  Routine EveryFrame(int n) {
    for (int i = 0; i < n; ++i) {
      // Recorded before the await, so the first entry is the frame in which the routine was
      // started.
      frames.push_back(world().Time().frameCount);
      co_await NextFrame();
    }
  }
  void OnStart() override { StartRoutine(WaitOne()); }
};

struct Caller : Component {
  std::vector<double> fired;
  // Invoke and SendMessage find methods by name, so Tick has to be exposed before it can be called
  // that way.
  Caller() { Expose("Tick", &Caller::Tick); }
  void Tick() { fired.push_back(Now()); }
};
}  // namespace

TEST(Timing, RoutineResumesInFirstFrameAfterItsWait) {
  TestWorld tw;  // 60 frames per second
  auto& s = tw.world.CreateEntity().Add<Sequencer>();
  tw.RunSeconds(2.0);
  ASSERT_EQ(s.resumedAt.size(), 2u);
  // Started in frame 1 at t = 1/60; 1.0 s later is frame 61.
  EXPECT_EQ(s.frames[0], 61u);
  EXPECT_NEAR(s.resumedAt[0], 61.0 / 60.0, 1e-6);
  // The first wait ended at 61/60 s, and 0.5 s is another 30 frames, giving 91/60.
  EXPECT_NEAR(s.resumedAt[1], 91.0 / 60.0, 1e-6);
  EXPECT_EQ(tw.world.RoutineCount(), 0u);
}

TEST(Timing, RoutineAtLowFrameRateResumesOnTheFirstFramePastTheWait) {
  TestWorld tw(1, 3.f);  // started at t = 1/3; 1/3 + 1.0 is reached exactly at the fourth frame
  auto& s = tw.world.CreateEntity().Add<Sequencer>();
  tw.RunSeconds(3.0);
  ASSERT_GE(s.frames.size(), 1u);
  // One third has no exact binary form, so the clock and the due time may differ by a rounding
  // error; resuming a frame late would show as 5.
  EXPECT_EQ(s.frames[0], 4u);
}

TEST(Timing, NextFrameResumesOncePerFrame) {
  TestWorld tw;
  auto& e = tw.world.CreateEntity();
  auto& s = e.Add<Sequencer>();
  tw.RunFrame();
  s.frames.clear();
  // Started between frames while the count is still 1, and it runs at once up to its first await,
  // hence the 1 in the expected list. The fourth frame only lets the loop finish.
  s.StartRoutine(s.EveryFrame(3));
  tw.RunFrames(4);
  EXPECT_EQ(s.frames, (std::vector<uint64_t>{1, 2, 3}));
}

TEST(Timing, RoutinesEndWithTheirOwner) {
  TestWorld tw;
  auto& e = tw.world.CreateEntity();
  e.Add<Sequencer>();
  tw.RunFrame();
  EXPECT_EQ(tw.world.RoutineCount(), 1u);
  tw.world.Destroy(e);
  tw.RunFrame();
  EXPECT_EQ(tw.world.RoutineCount(), 0u);
  tw.RunSeconds(2.0);  // nothing resumes into freed memory (AddressSanitizer)
}

TEST(Timing, RoutinesStopWhenTheirEntityGoesInactive) {
  TestWorld tw;
  auto& e = tw.world.CreateEntity();
  auto& s = e.Add<Sequencer>();
  tw.RunFrame();
  e.SetActive(false);
  tw.RunSeconds(2.0);
  // Going inactive drops the routine instead of pausing it, so its count falls to 0 and neither
  // wait ends.
  EXPECT_TRUE(s.resumedAt.empty());
  EXPECT_EQ(tw.world.RoutineCount(), 0u);
}

TEST(Timing, DelayedCallFiresOnceAfterItsDelay) {
  TestWorld tw;
  auto& c = tw.world.CreateEntity().Add<Caller>();
  c.Invoke("Tick", 0.5f);
  EXPECT_TRUE(c.IsInvoking("Tick"));
  tw.RunSeconds(2.0);
  ASSERT_EQ(c.fired.size(), 1u);
  // A call may come up to one frame after it is due, but the next check forbids an early one.
  EXPECT_NEAR(c.fired[0], 0.5, 1.0 / 60.0 + 1e-6);
  EXPECT_GE(c.fired[0], 0.5 - 1e-6);
  EXPECT_FALSE(c.IsInvoking("Tick"));
}

TEST(Timing, RepeatingCallFiresAtDelayThenEveryPeriod) {
  TestWorld tw(1, 100.f);
  auto& c = tw.world.CreateEntity().Add<Caller>();
  c.InvokeRepeating("Tick", 1.0f, 0.25f);
  tw.RunSeconds(2.0);
  std::vector<double> expected{1.0, 1.25, 1.5, 1.75, 2.0};
  // The call due at exactly 2.0 s falls in the last frame and counts, making five.
  ASSERT_EQ(c.fired.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(c.fired[i], expected[i], 1e-4) << i;
}

TEST(Timing, PendingCallsEndWithTheirEntityAndOnCancel) {
  TestWorld tw;
  auto& a = tw.world.CreateEntity("a");
  auto& ca = a.Add<Caller>();
  ca.InvokeRepeating("Tick", 0.1f, 0.1f);
  auto& cb = tw.world.CreateEntity("b").Add<Caller>();
  cb.InvokeRepeating("Tick", 0.1f, 0.1f);
  tw.RunSeconds(0.35);
  const size_t fired = cb.fired.size();
  // Calls were due at 0.1, 0.2 and 0.3 s; the next, at 0.4 s, lies past the 0.35 s that were run.
  EXPECT_EQ(fired, 3u);
  cb.CancelInvoke("Tick");
  // From here on ca refers to a component that is being removed, so only cb is read.
  tw.world.Destroy(a);
  tw.RunSeconds(1.0);
  EXPECT_EQ(cb.fired.size(), fired);
}

TEST(Timing, MissingMethodIsLoggedNotFatal) {
  TestWorld tw;
  auto& c = tw.world.CreateEntity("thing").Add<Caller>();
  c.Invoke("Nope", 0.f);
  tw.RunFrame();
  EXPECT_EQ(tw.LinesWith("no method named 'Nope'").size(), 1u);
}

TEST(Timing, SendMessageReachesEveryComponentWithTheMethod) {
  TestWorld tw;
  auto& e = tw.world.CreateEntity();
  auto& a = e.Add<Caller>();
  auto& b = e.Add<Caller>();
  e.Add<Component>();
  // The result is the number of components that had the method: the two Callers count and the
  // plain Component does not. The calls happen at once, without a frame.
  EXPECT_EQ(e.SendMessage("Tick"), 2);
  EXPECT_EQ(a.fired.size(), 1u);
  EXPECT_EQ(b.fired.size(), 1u);
  EXPECT_EQ(e.SendMessage("Unknown"), 0);
}

TEST(Timing, ClockAdvancesByFrameTimeAndReadsFixedStepInPhysics) {
  TestWorld tw(1, 30.f);
  struct Dt : Component {
    float physicsDt = 0, frameDt = 0;
    // The same DeltaTime call gives the fixed 0.02 s step here and the frame's length in OnFrame.
    void OnPhysicsStep() override { physicsDt = DeltaTime(); }
    void OnFrame() override { frameDt = DeltaTime(); }
  };
  auto& d = tw.world.CreateEntity().Add<Dt>();
  tw.RunFrames(30);
  EXPECT_NEAR(tw.world.Now(), 1.0, 1e-5);
  EXPECT_FLOAT_EQ(d.physicsDt, 0.02f);
  EXPECT_FLOAT_EQ(d.frameDt, 1.f / 30.f);
  // A frame of 1/30 s is not a whole number of 0.02 s steps, so the fixed clock may be up to one
  // step away from the frame clock.
  EXPECT_NEAR(tw.world.Time().fixedTime, 1.0, 0.02 + 1e-6);
}
