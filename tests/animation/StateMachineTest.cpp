/*
 * Drives the animator's state machine through parameters and checks which state it is in after a
 * known number of frames. Controllers describe states, transitions and parameter defaults, while
 * the animator holds the current values and state. Tests set parameters between frames, because
 * transitions are taken when a frame runs. Most states have no clip or a plain looping one, so
 * that conditions and exit times alone decide the outcome.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"

using namespace platform;
using namespace animfix;
using Check = AnimatorController::Check;

namespace {

// Idle <-> Attack, both on the "Attack" trigger: an unconsumed trigger would flip the
// machine back every frame.
std::shared_ptr<AnimatorController> PingPong() {
  // No default is set, so Idle, added first, is the starting state. No transition tests "Hit".
  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger("Attack").AddTrigger("Hit");
  c->AddState("Idle", Clip("idle", 1.f, true));
  c->AddState("Attack", Clip("attack", 1.f, true));
  c->AddTransition("Idle", "Attack").OnTrigger("Attack");
  c->AddTransition("Attack", "Idle").OnTrigger("Attack");
  return c;
}

}  // namespace

TEST(StateMachine, TriggerMovesOnceAndIsConsumed) {
  TestWorld tw;
  Rig rig = MakeRig(tw.world, PingPong());
  Animator& a = *rig.animator;
  tw.RunFrames(3);
  EXPECT_EQ(a.CurrentState(), "Idle");
  a.SetTrigger("Attack");
  // GetBool also reads triggers, returning true while one is set and not yet consumed.
  EXPECT_TRUE(a.GetBool("Attack"));
  tw.RunFrame();
  EXPECT_EQ(a.CurrentState(), "Attack");
  EXPECT_FALSE(a.GetBool("Attack")) << "the trigger that fired the transition is reset";
  tw.RunFrames(10);
  EXPECT_EQ(a.CurrentState(), "Attack");
  // The way back tests the same trigger, so it needs a second SetTrigger to fire.
  a.SetTrigger("Attack");
  tw.RunFrame();
  EXPECT_EQ(a.CurrentState(), "Idle");
}

TEST(StateMachine, UnusedTriggerWaitsUntilAStateTestsItOrItIsReset) {
  TestWorld tw;
  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger("Go").AddTrigger("Next");
  c->AddState("A", nullptr);
  c->AddState("B", nullptr);
  c->AddState("C", nullptr);
  c->AddTransition("A", "B").OnTrigger("Next");
  c->AddTransition("B", "C").OnTrigger("Go");
  Rig rig = MakeRig(tw.world, c);
  Animator& a = *rig.animator;
  a.SetTrigger("Go");  // nothing in A tests it
  tw.RunFrames(5);
  EXPECT_EQ(a.CurrentState(), "A");
  EXPECT_TRUE(a.GetBool("Go"));
  a.SetTrigger("Next");
  // Both triggers are pending here, yet one frame takes one transition: A to B now, with B to C
  // left for the next frame.
  tw.RunFrame();
  EXPECT_EQ(a.CurrentState(), "B");
  tw.RunFrame();  // the waiting trigger now fires B -> C
  EXPECT_EQ(a.CurrentState(), "C");
  EXPECT_FALSE(a.GetBool("Go"));

  // A reset trigger never fires.
  TestWorld tw2;
  // The same controller drives a second animator, which starts in A although the first one ended
  // in C. State and pending triggers belong to the animator, so sharing a controller does not mix
  // them.
  Rig rig2 = MakeRig(tw2.world, c);
  rig2.animator->SetTrigger("Next");
  rig2.animator->ResetTrigger("Next");
  tw2.RunFrames(3);
  EXPECT_EQ(rig2.animator->CurrentState(), "A");
}

TEST(StateMachine, ConditionsOnEachParameterKind) {
  // Each row gives a condition, a way to set the parameter and whether the transition must fire.
  // Greater is strict, so 0.5 against 0.5 stays put. Rows with an empty setter test the defaults:
  // zero, false and not triggered. An undeclared parameter fails even IsFalse, so a misspelt name
  // cannot open a transition by looking like false.
  struct Case {
    const char* name;
    Check check;
    float threshold;
    std::function<void(Animator&)> set;
    bool moves;
  } cases[] = {
      {"Speed", Check::Greater, 0.5f, [](Animator& a) { a.SetFloat("Speed", 0.6f); }, true},
      {"Speed", Check::Greater, 0.5f, [](Animator& a) { a.SetFloat("Speed", 0.5f); }, false},
      {"Speed", Check::Less, 0.5f, [](Animator& a) { a.SetFloat("Speed", 0.4f); }, true},
      {"Speed", Check::Less, 0.5f, [](Animator& a) { a.SetFloat("Speed", 0.9f); }, false},
      {"RandomDeath", Check::Equals, 2.f, [](Animator& a) { a.SetInt("RandomDeath", 2); }, true},
      {"RandomDeath", Check::Equals, 2.f, [](Animator& a) { a.SetInt("RandomDeath", 1); }, false},
      {"RandomDeath", Check::NotEquals, 0.f, [](Animator& a) { a.SetInt("RandomDeath", 3); }, true},
      {"RandomDeath", Check::NotEquals, 0.f, [](Animator&) {}, false},
      {"Grounded", Check::IsTrue, 0.f, [](Animator& a) { a.SetBool("Grounded", true); }, true},
      {"Grounded", Check::IsTrue, 0.f, [](Animator&) {}, false},
      {"Grounded", Check::IsFalse, 0.f, [](Animator&) {}, true},
      {"Grounded", Check::IsFalse, 0.f, [](Animator& a) { a.SetBool("Grounded", true); }, false},
      {"Dead", Check::Triggered, 0.f, [](Animator& a) { a.SetTrigger("Dead"); }, true},
      {"Dead", Check::Triggered, 0.f, [](Animator&) {}, false},
      {"Undeclared", Check::IsFalse, 0.f, [](Animator&) {}, false},
  };
  for (const auto& k : cases) {
    TestWorld tw;
    auto c = std::make_shared<AnimatorController>();
    c->AddFloat("Speed").AddInt("RandomDeath").AddBool("Grounded").AddTrigger("Dead");
    c->AddState("From", nullptr);
    c->AddState("To", nullptr);
    // With no clip and no exit time, this condition is all that can hold the machine in "From".
    c->AddTransition("From", "To").When(k.name, k.check, k.threshold);
    Rig rig = MakeRig(tw.world, c);
    // Set before the first frame has run, so parameters must accept values before the animator's
    // first update.
    k.set(*rig.animator);
    tw.RunFrames(2);
    EXPECT_EQ(rig.animator->CurrentState(), k.moves ? "To" : "From")
        << k.name << " test " << static_cast<int>(k.check) << " threshold " << k.threshold;
  }
}

TEST(StateMachine, ExitTimeWaitsForTheClipAndConditionsStillApply) {
  TestWorld tw;  // 60 frames a second
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("Again");
  c->AddState("Attack", Clip("attack", 0.5f, false));
  c->AddState("Idle", Clip("idle", 1.f, true));
  c->AddState("Other", nullptr);
  // Exit time is a fraction of the clip, so this one is due after 0.25 s. "Again" stays false, so
  // passing the exit time alone must not fire it, even though it was added ahead of the transition
  // to Idle.
  c->AddTransition("Attack", "Other").ExitTime(0.5f).When("Again", Check::IsTrue);
  c->AddTransition("Attack", "Idle").ExitTime(1.f);
  Rig rig = MakeRig(tw.world, c);
  Animator& a = *rig.animator;
  // 0.45 s of a 0.5 s clip is 0.9, short of the exit time of 1. After another 0.1 s the total is
  // 0.55 s, so Idle has played for about 0.05 s.
  tw.RunSeconds(0.45);
  EXPECT_EQ(a.CurrentState(), "Attack");
  EXPECT_NEAR(a.NormalizedTime(), 0.9f, 0.02f);
  tw.RunSeconds(0.1);
  EXPECT_EQ(a.CurrentState(), "Idle");
  EXPECT_LT(a.NormalizedTime(), 0.1f) << "the new state starts from its beginning";
}

TEST(StateMachine, AnyStateTransitionFiresFromEveryStateButNotIntoItself) {
  TestWorld tw;
  auto death = Clip("death", 1.f, false);
  // An event at time 0 fires on entry, so its count tells how often the state was entered.
  death->AddEvent(0.f, "DeathStarted");
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("Dead").AddTrigger("Attack");
  c->AddState("Idle", Clip("idle", 1.f, true));
  c->AddState("Attack", Clip("attack", 1.f, true));
  c->AddState("Death", death);
  c->AddTransition("Idle", "Attack").OnTrigger("Attack");
  // The bool is never cleared, so this condition also holds while Death is the current state.
  c->AddAnyStateTransition("Death").When("Dead", Check::IsTrue);
  Rig rig = MakeRig(tw.world, c);
  rig.receiver->Listen("DeathStarted");
  Animator& a = *rig.animator;
  a.SetTrigger("Attack");
  tw.RunFrame();
  ASSERT_EQ(a.CurrentState(), "Attack");
  a.SetBool("Dead", true);
  // Thirty frames are half a second, about 0.5 of the death clip. Restarting it each frame would
  // keep the normalized time near zero and push the event count up.
  tw.RunFrames(30);
  EXPECT_EQ(a.CurrentState(), "Death");
  EXPECT_EQ(rig.receiver->Count("DeathStarted"), 1) << "a held bool must not restart the state every frame";
  EXPECT_GT(a.NormalizedTime(), 0.4f);
}

TEST(StateMachine, DampedFloatApproachesTheTargetAndReachesIt) {
  TestWorld tw;
  auto c = std::make_shared<AnimatorController>();
  c->AddFloat("Speed");
  c->AddState("Idle", nullptr);
  c->AddState("Run", nullptr);
  c->AddTransition("Idle", "Run").When("Speed", Check::Greater, 0.5f);
  Rig rig = MakeRig(tw.world, c);
  Animator& a = *rig.animator;
  const float dt = tw.frameTime;
  float last = a.GetFloat("Speed");
  EXPECT_EQ(last, 0.f);
  // The arguments are the target, the damping time and the time step. Passing the world's frame
  // time makes one call equal one frame of smoothing.
  a.SetFloat("Speed", 1.f, 0.2f, dt);
  const float first = a.GetFloat("Speed");
  EXPECT_GT(first, 0.f);
  EXPECT_LT(first, 0.5f) << "one frame of damping must not jump most of the way";
  tw.RunFrame();
  EXPECT_EQ(a.CurrentState(), "Idle");
  bool crossedHalf = false;
  last = first;
  for (int i = 0; i < 120; ++i) {  // two seconds
    a.SetFloat("Speed", 1.f, 0.2f, dt);
    const float v = a.GetFloat("Speed");
    // The value has to climb without falling back and without overshooting the target.
    EXPECT_GE(v, last);
    EXPECT_LE(v, 1.f);
    last = v;
    tw.RunFrame();
    // The frame just run saw this value, so the transition must have happened in the same frame
    // that first found it above 0.5. It is checked once, at the crossing.
    if (v > 0.5f && !crossedHalf) {
      crossedHalf = true;
      EXPECT_EQ(a.CurrentState(), "Run");
    }
  }
  EXPECT_NEAR(last, 1.f, 1e-3f);
  // And back down toward zero.
  for (int i = 0; i < 120; ++i) a.SetFloat("Speed", 0.f, 0.2f, dt);
  // Those 120 calls ran no frames, so the damped value moves inside SetFloat and not in the
  // animator's update. A caller has to keep calling it to reach the target.
  EXPECT_NEAR(a.GetFloat("Speed"), 0.f, 1e-3f);
  // Without damping the value is set at once.
  a.SetFloat("Speed", 0.75f);
  EXPECT_EQ(a.GetFloat("Speed"), 0.75f);
}

TEST(StateMachine, UnknownOrMistypedParametersAreIgnoredWithOneLineEach) {
  TestWorld tw;
  Rig rig = MakeRig(tw.world, PingPong());
  Animator& a = *rig.animator;
  for (int i = 0; i < 3; ++i) {
    a.SetFloat("Nope", 1.f);
    a.SetTrigger("Nope");
    a.SetFloat("Attack", 5.f);  // a trigger, not a float
  }
  // Six calls through two different setters used this name, and one line came out: the warning is
  // limited by parameter name, not by call or by setter.
  EXPECT_EQ(tw.LinesWith("'Nope'").size(), 1u);
  EXPECT_EQ(tw.LinesWith("'Attack'").size(), 1u);
  EXPECT_EQ(a.GetFloat("Nope"), 0.f);
  // The mistyped float write must not set the trigger, or the machine would leave Idle in the
  // frames below.
  EXPECT_FALSE(a.GetBool("Attack"));
  tw.RunFrames(2);
  EXPECT_EQ(a.CurrentState(), "Idle");
}

TEST(StateMachine, ControllerDefaultsAndSwappingControllers) {
  TestWorld tw;
  auto c = std::make_shared<AnimatorController>();
  c->AddFloat("Speed", 0.25f).AddInt("RandomDeath", 3).AddBool("Grounded", true);
  c->AddState("Idle", nullptr);
  c->AddState("Walk", nullptr);
  // Overrides the rule that the first state added is the starting one.
  c->SetDefaultState("Walk");
  Rig rig = MakeRig(tw.world, nullptr);
  Animator& a = *rig.animator;
  tw.RunFrame();  // no controller yet: nothing happens, nothing breaks
  EXPECT_EQ(a.CurrentState(), "");
  // No frame runs between this assignment and the checks, so the getters themselves have to notice
  // the new controller and load its defaults.
  a.controller = c;
  EXPECT_EQ(a.CurrentState(), "Walk");
  EXPECT_EQ(a.GetFloat("Speed"), 0.25f);
  EXPECT_EQ(a.GetInt("RandomDeath"), 3);
  EXPECT_TRUE(a.GetBool("Grounded"));
  a.SetInt("RandomDeath", 1);
  // A frame must not load the defaults again, which would turn the 1 back into 3.
  tw.RunFrame();
  EXPECT_EQ(a.GetInt("RandomDeath"), 1);
  // The new controller does not declare "RandomDeath", so the value 1 set under the old one is
  // gone and the read gives zero.
  a.controller = PingPong();
  EXPECT_EQ(a.CurrentState(), "Idle");
  EXPECT_EQ(a.GetInt("RandomDeath"), 0) << "parameters belong to the controller in use";
}
