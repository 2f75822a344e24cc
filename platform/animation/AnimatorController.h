#pragma once
// The state machine an Animator runs: declared parameters with defaults, states (a clip
// played at a speed, looping or not) and transitions between them. Shared, read-only, by
// every animator that uses it; build it once, then hand it out as shared_ptr<const ...>.
//
// A transition fires when all its conditions hold and, if it has an exit time, once the
// source state's normalised time (1 = one pass of the clip, growing past 1 while it
// loops) has reached the exit time. Transitions from any state are tried first, then the
// current state's own, in the order they were added; at most one fires per update.
// Triggers named in the conditions of a transition that fires are reset.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace platform {

class AnimatorController {
 public:
  enum class ParameterType { Float, Int, Bool, Trigger };
  struct Parameter {
    std::string name;
    ParameterType type;
    float floatDefault = 0.f;
    int intDefault = 0;
    bool boolDefault = false;
  };

  enum class Check { Greater, Less, Equals, NotEquals, IsTrue, IsFalse, Triggered };
  struct Condition {
    std::string parameter;
    Check check;
    float threshold = 0.f;  // Greater / Less / Equals / NotEquals
  };

  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be null: an empty state
    float speed = 1.f;
    bool loop = true;
  };

  struct Transition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.f;   // normalised time of the source state
    float duration = 0.f;   // cross-fade, seconds of animator time; 0 cuts
    bool canTransitionToSelf = false;  // any-state transitions only

    Transition& When(std::string parameter, Check check, float threshold = 0.f) {
      conditions.push_back({std::move(parameter), check, threshold});
      return *this;
    }
    Transition& OnTrigger(std::string trigger) { return When(std::move(trigger), Check::Triggered); }
    Transition& ExitTime(float normalised) {
      hasExitTime = true;
      exitTime = normalised;
      return *this;
    }
    Transition& Fade(float seconds) {
      duration = seconds;
      return *this;
    }
  };

  AnimatorController& AddFloat(std::string name, float initial = 0.f);
  AnimatorController& AddInt(std::string name, int initial = 0);
  AnimatorController& AddBool(std::string name, bool initial = false);
  AnimatorController& AddTrigger(std::string name);

  // The first state added is the default until SetDefaultState names another. Loop
  // follows the clip unless changed on the returned state.
  State& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.f);
  void SetDefaultState(std::string name) { defaultState_ = std::move(name); }
  Transition& AddTransition(std::string from, std::string to);
  Transition& AddAnyStateTransition(std::string to);

  // References stay valid while more states and transitions are added.
  const std::deque<State>& States() const { return states_; }
  const std::deque<Transition>& Transitions() const { return transitions_; }
  const std::vector<Parameter>& Parameters() const { return parameters_; }
  const std::string& DefaultState() const;
  int FindState(std::string_view name) const;      // -1 when absent
  int FindParameter(std::string_view name) const;  // -1 when absent

 private:
  AnimatorController& Declare(Parameter p);

  std::vector<Parameter> parameters_;
  std::deque<State> states_;
  std::deque<Transition> transitions_;
  std::string defaultState_;
};

}  // namespace platform
