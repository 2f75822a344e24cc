/*
 * Builds and looks up the tables of a state machine: parameters, states and transitions, each kept
 * in the order added. The four typed Add methods for parameters go through Declare, which keeps
 * names unique, while states and transitions are appended unchecked. Transitions refer to states
 * by name only, so a transition may be added before the states it names.
 */
#include "platform/animation/AnimatorController.h"

namespace platform {

AnimatorController& AnimatorController::Declare(Parameter p) {
  // Declaring a name again replaces it, so a controller can be tweaked after copying.
  for (auto& existing : parameters_)
    if (existing.name == p.name) {
      // Replacing in place keeps the parameter's index: redeclaring the second of three leaves it
      // at 1, though its type and default may change.
      existing = std::move(p);
      return *this;
    }
  parameters_.push_back(std::move(p));
  return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string name, float initial) {
  Parameter p{std::move(name), ParameterType::Float};
  p.floatDefault = initial;
  return Declare(std::move(p));
}

AnimatorController& AnimatorController::AddInt(std::string name, int initial) {
  Parameter p{std::move(name), ParameterType::Int};
  p.intDefault = initial;
  return Declare(std::move(p));
}

AnimatorController& AnimatorController::AddBool(std::string name, bool initial) {
  Parameter p{std::move(name), ParameterType::Bool};
  p.boolDefault = initial;
  return Declare(std::move(p));
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
  return Declare({std::move(name), ParameterType::Trigger});
}

AnimatorController::State& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                                        float speed) {
  // Read before the move below empties the pointer; a state without a clip starts as not looping.
  const bool loop = clip ? clip->loop : false;
  states_.push_back({std::move(name), std::move(clip), speed, loop});
  return states_.back();
}

AnimatorController::Transition& AnimatorController::AddTransition(std::string from, std::string to) {
  Transition t;
  t.from = std::move(from);
  t.to = std::move(to);
  transitions_.push_back(std::move(t));
  return transitions_.back();
}

AnimatorController::Transition& AnimatorController::AddAnyStateTransition(std::string to) {
  return AddTransition({}, std::move(to));
}

// A name that was set is returned without checking that such a state exists. The static empty
// string gives the returned reference something lasting to refer to when there are no states.
const std::string& AnimatorController::DefaultState() const {
  static const std::string kNone;
  if (!defaultState_.empty()) return defaultState_;
  return states_.empty() ? kNone : states_.front().name;
}

// When states share a name, the first one added is found.
int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace platform
