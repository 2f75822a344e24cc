/*
 * Plays an animator controller's state machine on an entity: it advances the current state's time,
 * sends the clip's events as messages, follows transitions and writes the sampled pose to the
 * bones. Bind copies the controller's parameters and resolves names to indices when the controller
 * pointer changes, and the per-frame work runs on those indices. Event handlers can run game code
 * in the middle of an update, so the steps that send events return false when the animator must
 * stop for that frame. State time is never wrapped; looping is worked out from it where it is
 * needed.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"

namespace platform {

using PT = AnimatorController::ParameterType;
using Check = AnimatorController::Check;

namespace {
// A frame long enough to cover thousands of passes of a short looping clip would flood
// the game with calls; past this many passes the extra ones are skipped.
constexpr double kMaxPassesPerUpdate = 64.0;

const char* TypeName(PT t) {
  switch (t) {
    case PT::Float: return "float";
    case PT::Int: return "int";
    case PT::Bool: return "bool";
    case PT::Trigger: return "trigger";
  }
  return "?";
}
}  // namespace

void Animator::OnCreate() { world().Service<AnimationSystem>().Register(*this); }

// The key, not the text, decides whether a line was already logged. The set survives a change of
// controller, so a repeated key stays silent for this animator's lifetime.
void Animator::Warn(const std::string& key, const std::string& line) {
  if (warned_.insert(key).second) world().Logger().Warning("Animator on '" + entity().Name() + "': " + line);
}

// Runs lazily from the setters and Update, and does work only when the controller pointer differs
// from the bound one. Edits inside a controller that is already bound are not picked up, and a
// swap discards all parameter values, the fade and the state time.
void Animator::Bind() {
  if (bound_ == controller) return;
  bound_ = controller;
  values_.clear();
  dampVelocity_.clear();
  transitions_.clear();
  bindings_.clear();
  fadeFrom_.clear();
  fading_ = false;
  current_ = -1;
  stateTime_ = 0.0;
  entered_ = false;
  if (!bound_) return;

  const auto& c = *bound_;
  for (const auto& p : c.Parameters()) {
    Value v;
    v.f = p.floatDefault;
    v.i = p.intDefault;
    v.b = p.type == PT::Bool && p.boolDefault;
    values_.push_back(v);
  }
  dampVelocity_.assign(values_.size(), 0.f);
  bindings_.resize(c.States().size());
  for (const auto& t : c.Transitions()) {
    // From -1 stands for "any state", so a named but missing source must be told apart by its
    // non-empty name; otherwise it would turn into an any-state transition. The source pointer
    // refers to the controller's own list, which must not be reallocated while bound.
    ResolvedTransition r{&t, t.from.empty() ? -1 : c.FindState(t.from), c.FindState(t.to), {}};
    if ((!t.from.empty() && r.from < 0) || r.to < 0) {
      Warn("transition:" + t.from + ">" + t.to, "transition '" + t.from + "' -> '" + t.to + "' names a missing state");
      continue;
    }
    for (const auto& cond : t.conditions) {
      const int p = c.FindParameter(cond.parameter);
      if (p < 0) Warn("cond:" + cond.parameter, "transition tests undeclared parameter '" + cond.parameter + "'");
      // Unknown parameters are stored as -1 too, which keeps this list parallel to the conditions.
      // Holds then refuses the transition.
      r.parameters.push_back(p);
    }
    transitions_.push_back(std::move(r));
  }
  current_ = c.FindState(c.DefaultState());
}

// Common gate for the setters: binds first, so a value set before the first Update is kept, then
// returns the parameter's index, or -1 after a warning if the controller, name or type does not
// fit.
int Animator::Lookup(std::string_view name, PT type, const char* what) {
  Bind();
  if (!bound_) {
    Warn("nocontroller", "no controller; parameter '" + std::string(name) + "' ignored");
    return -1;
  }
  const int i = bound_->FindParameter(name);
  if (i < 0) {
    Warn("param:" + std::string(name), "unknown parameter '" + std::string(name) + "' ignored");
    return -1;
  }
  const PT actual = bound_->Parameters()[static_cast<size_t>(i)].type;
  if (actual != type) {
    Warn("type:" + std::string(name), std::string(what) + " on " + TypeName(actual) + " parameter '" +
                                          std::string(name) + "' ignored");
    return -1;
  }
  return i;
}

Animator::Value Animator::Read(std::string_view name) const {
  const AnimatorController* c = controller.get();
  if (!c) return {};
  const int i = c->FindParameter(name);
  if (i < 0) return {};
  // Being const, this cannot bind. Until the new controller is bound, its defaults are returned
  // instead of values that belong to the previous one.
  if (bound_ == controller) return values_[static_cast<size_t>(i)];
  const auto& p = c->Parameters()[static_cast<size_t>(i)];
  return {p.floatDefault, p.intDefault, p.type == PT::Bool && p.boolDefault};
}

void Animator::SetFloat(std::string_view name, float value) {
  const int i = Lookup(name, PT::Float, "SetFloat");
  if (i < 0) return;
  values_[static_cast<size_t>(i)].f = value;
  // An immediate set also drops the damping velocity, so a later damped call starts from rest.
  dampVelocity_[static_cast<size_t>(i)] = 0.f;
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  const int i = Lookup(name, PT::Float, "SetFloat");
  if (i < 0) return;
  auto& v = values_[static_cast<size_t>(i)];
  auto& vel = dampVelocity_[static_cast<size_t>(i)];
  if (dampTime <= 0.f) {
    v.f = value;
    vel = 0.f;
  } else {
    v.f = SmoothDamp(v.f, value, vel, dampTime, deltaTime);
  }
}

float Animator::GetFloat(std::string_view name) const {
  const auto* c = controller.get();
  const int i = c ? c->FindParameter(name) : -1;
  const Value v = Read(name);
  return (i >= 0 && c->Parameters()[static_cast<size_t>(i)].type == PT::Int) ? static_cast<float>(v.i) : v.f;
}

void Animator::SetInt(std::string_view name, int value) {
  const int i = Lookup(name, PT::Int, "SetInt");
  if (i >= 0) values_[static_cast<size_t>(i)].i = value;
}

int Animator::GetInt(std::string_view name) const {
  const auto* c = controller.get();
  const int i = c ? c->FindParameter(name) : -1;
  const Value v = Read(name);
  // The cast truncates toward zero: 2.9 reads as 2 and -2.9 as -2.
  return (i >= 0 && c->Parameters()[static_cast<size_t>(i)].type == PT::Float) ? static_cast<int>(v.f) : v.i;
}

void Animator::SetBool(std::string_view name, bool value) {
  const int i = Lookup(name, PT::Bool, "SetBool");
  if (i >= 0) values_[static_cast<size_t>(i)].b = value;
}

// Triggers share the bool slot, so this also tells whether a trigger is pending.
bool Animator::GetBool(std::string_view name) const { return Read(name).b; }

// The trigger stays set until a transition that tests it is taken or ResetTrigger clears it.
void Animator::SetTrigger(std::string_view name) {
  const int i = Lookup(name, PT::Trigger, "SetTrigger");
  if (i >= 0) values_[static_cast<size_t>(i)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
  const int i = Lookup(name, PT::Trigger, "ResetTrigger");
  if (i >= 0) values_[static_cast<size_t>(i)].b = false;
}

std::string Animator::CurrentState() const {
  if (!controller) return {};
  // Not bound yet: reports the state that binding would start in, or an empty name if the default
  // state does not exist.
  if (bound_ != controller) return controller->FindState(controller->DefaultState()) < 0 ? "" : controller->DefaultState();
  return current_ < 0 ? std::string() : bound_->States()[static_cast<size_t>(current_)].name;
}

// Needs a bound controller and a valid current state; callers check both. A negative length counts
// as 0.
double Animator::ClipLength() const {
  const auto& clip = bound_->States()[static_cast<size_t>(current_)].clip;
  return clip ? std::max(0.0, static_cast<double>(clip->length)) : 0.0;
}

// Counts passes, not the position within one: 2.5 s into a 1 s clip gives 2.5, so an exit time of
// 0.9 stays satisfied in later passes.
float Animator::NormalizedTime() const {
  if (!bound_ || bound_ != controller || current_ < 0) return 0.f;
  const double len = ClipLength();
  // A clip without length counts as played through, so exit times can leave it.
  return len > 0.0 ? static_cast<float>(stateTime_ / len) : 1.f;
}

bool Animator::StillRunning(const AnimatorController* bound) const {
  // An event handler may disable us, deactivate the entity or swap the controller.
  return controller.get() == bound && bound_.get() == bound && IsActiveAndEnabled();
}

// On false the caller must return at once, as the state indices and values may belong to another
// controller by then.
bool Animator::Fire(const std::string& method) {
  const AnimatorController* bound = bound_.get();
  if (entity().SendMessage(method) == 0) Warn("event:" + method, "no component takes event '" + method + "'");
  return StillRunning(bound);
}

// FireEvents leaves out the start of its interval, so events at time 0 would be missed on entry.
// They are sent here instead.
bool Animator::FireEntryEvents() {
  const auto& clip = bound_->States()[static_cast<size_t>(current_)].clip;
  if (!clip) return true;
  const auto events = clip->events;  // a handler may edit the clip
  for (const auto& e : events)
    if (e.time <= 0.f && !Fire(e.method)) return false;
  return true;
}

// Sends the events in the interval after lo up to and including hi, in state time. The open start
// keeps an event on a frame boundary from firing in both frames.
bool Animator::FireEvents(double lo, double hi) {
  const auto& state = bound_->States()[static_cast<size_t>(current_)];
  if (!state.clip || !(hi > lo)) return true;
  // A copy, since handlers may edit the clip; sorted because the public list can be filled in any
  // order.
  auto events = state.clip->events;
  std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  const double len = ClipLength();
  // Events placed outside the clip are pulled to its nearest end, so one at 1.4 s in a 1 s clip
  // fires at 1 s.
  auto at = [len](const AnimationEvent& e) { return std::clamp(static_cast<double>(e.time), 0.0, len); };

  if (!state.loop || len <= 0.0) {
    for (const auto& e : events)
      if (at(e) > lo && at(e) <= hi && !Fire(e.method)) return false;
    return true;
  }
  // Keeps the newest passes and drops the oldest.
  if ((hi - lo) / len > kMaxPassesPerUpdate) lo = hi - kMaxPassesPerUpdate * len;
  // For a 1 s clip going from 0.9 to 1.2, an event at 0.1 is tested at 0.1 in pass 0, which is too
  // early, and at 1.1 in pass 1, where it fires.
  for (double pass = std::floor(lo / len); pass * len <= hi; pass += 1.0)
    for (const auto& e : events) {
      const double t = pass * len + at(e);
      if (t > lo && t <= hi && !Fire(e.method)) return false;
    }
  return true;
}

bool Animator::Holds(const ResolvedTransition& r) const {
  const auto& t = *r.source;
  // Without this, an any-state transition whose conditions stay true would restart its own target
  // on every update.
  if (r.from < 0 && r.to == current_ && !t.canTransitionToSelf) return false;
  if (t.hasExitTime && NormalizedTime() < t.exitTime) return false;
  for (size_t k = 0; k < t.conditions.size(); ++k) {
    if (r.parameters[k] < 0) return false;
    const auto& cond = t.conditions[k];
    const auto& p = bound_->Parameters()[static_cast<size_t>(r.parameters[k])];
    const Value& v = values_[static_cast<size_t>(r.parameters[k])];
    // Lets the numeric checks work on any type: bools and triggers count as 1 or 0.
    const float number = p.type == PT::Int ? static_cast<float>(v.i) : p.type == PT::Float ? v.f : (v.b ? 1.f : 0.f);
    bool ok = false;
    switch (cond.check) {
      case Check::Greater: ok = number > cond.threshold; break;
      case Check::Less: ok = number < cond.threshold; break;
      case Check::Equals: ok = number == cond.threshold; break;
      case Check::NotEquals: ok = number != cond.threshold; break;
      case Check::IsTrue: ok = v.b; break;
      case Check::IsFalse: ok = !v.b; break;
      case Check::Triggered: ok = p.type == PT::Trigger && v.b; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Takes at most one transition per update. Any-state transitions are tried in the first round and
// so win over those of the current state; within a round the earlier one in the list wins. Returns
// false only if an entry event's handler stopped the animator.
bool Animator::TryTransitions() {
  const ResolvedTransition* chosen = nullptr;
  for (int round = 0; round < 2 && !chosen; ++round)
    for (const auto& r : transitions_) {
      if (round == 0 ? r.from >= 0 : r.from != current_) continue;
      if (Holds(r)) {
        chosen = &r;
        break;
      }
    }
  if (!chosen) return true;
  // Only the triggers this transition tests are used up; others stay pending. The indices are
  // valid here, as Holds rejects a transition with an unknown parameter.
  for (size_t k = 0; k < chosen->parameters.size(); ++k) {
    const int p = chosen->parameters[k];
    if (bound_->Parameters()[static_cast<size_t>(p)].type == PT::Trigger) values_[static_cast<size_t>(p)].b = false;
  }
  Enter(chosen->to, chosen->source->duration);
  return FireEntryEvents();
}

// Finds the clip's bones once per state and repeats the search only if the clip pointer or its
// number of curves changes. The list runs parallel to the curves, with an empty entry for a
// missing bone. Renaming a curve or adding a bone later does not trigger a new search.
Animator::BoneBinding& Animator::BonesFor(int state) {
  auto& b = bindings_[static_cast<size_t>(state)];
  const AnimationClip* clip = bound_->States()[static_cast<size_t>(state)].clip.get();
  if (b.bound && b.clip == clip && (!clip || b.bones.size() == clip->curves.size())) return b;
  b.bound = true;
  b.clip = clip;
  b.bones.clear();
  if (!clip) return b;
  for (const auto& curve : clip->curves) {
    Entity* bone = curve.bone.empty() ? &entity() : entity().FindDescendant(curve.bone);
    if (!bone) Warn("bone:" + curve.bone, "no bone '" + curve.bone + "' for clip '" + clip->name + "'");
    b.bones.emplace_back(bone);
  }
  return b;
}

void Animator::Enter(int state, float fade) {
  fadeFrom_.clear();
  fading_ = fade > 0.f;
  fadeElapsed_ = 0.f;
  fadeDuration_ = fade;
  current_ = state;
  stateTime_ = 0.0;
  // Marks the entry events as handled, because TryTransitions sends them itself; Update would
  // otherwise send them a second time.
  entered_ = true;
  if (!fading_) return;
  // Fade from wherever the bones are now, which also covers a fade interrupted midway.
  for (const auto& bone : BonesFor(state).bones) {
    Entity* e = bone.get();
    // A missing bone still gets an entry, so that indices match the bone list.
    fadeFrom_.push_back(e ? HeldPose{e->LocalPosition(), e->LocalRotation(), e->LocalScale()}
                          : HeldPose{Vec3(0.f), kIdentity, Vec3(1.f)});
  }
}

void Animator::ApplyPose() {
  const auto& state = bound_->States()[static_cast<size_t>(current_)];
  float weight = 1.f;
  if (fading_) {
    // The duration is above 0 whenever a fade runs, so the division is sound. After 0.1 s of a 0.4
    // s fade the weight is 0.25. This comes before the clip check so that a fade into a state
    // without a clip ends as well.
    weight = Clamp01(fadeElapsed_ / fadeDuration_);
    if (weight >= 1.f) {
      fading_ = false;
      fadeFrom_.clear();
    }
  }
  if (!state.clip) return;
  const AnimationClip& clip = *state.clip;
  const auto& bones = BonesFor(current_).bones;
  const double len = ClipLength();
  double t = std::max(0.0, stateTime_);
  // At exactly the clip's length a looping state is back at time 0, while a non-looping one holds
  // its end.
  if (len <= 0.0) t = 0.0;
  else if (state.loop) t = std::fmod(t, len);
  else t = std::min(t, len);
  const float at = static_cast<float>(t);
  // If the clip's curve count changed during the fade, the held poses no longer match the bones,
  // and the new pose is applied unblended.
  const bool blend = fading_ && fadeFrom_.size() == bones.size();

  for (size_t i = 0; i < bones.size() && i < clip.curves.size(); ++i) {
    Entity* bone = bones[i].get();
    if (!bone) continue;
    const auto& curve = clip.curves[i];
    if (!curve.position.empty()) {
      Vec3 p = AnimationClip::Sample(curve.position, at);
      if (blend) p = Lerp(fadeFrom_[i].position, p, weight);
      if (p != bone->LocalPosition()) bone->SetLocalPosition(p);
    }
    if (!curve.rotation.empty()) {
      Quat q = AnimationClip::Sample(curve.rotation, at);
      if (blend) q = Slerp(fadeFrom_[i].rotation, q, weight);
      if (q != bone->LocalRotation()) bone->SetLocalRotation(q);
    }
    if (!curve.scale.empty()) {
      Vec3 s = AnimationClip::Sample(curve.scale, at);
      if (blend) s = Lerp(fadeFrom_[i].scale, s, weight);
      if (s != bone->LocalScale()) bone->SetLocalScale(s);
    }
  }
}

// The order matters: events of the elapsed time go out while their state is still current, then a
// transition may replace it, and the pose is taken from whichever state results. A zero, negative
// or NaN step or speed freezes everything, including transitions.
void Animator::Update(float dt) {
  Bind();
  if (!bound_ || current_ < 0 || !(dt > 0.f) || !(speed > 0.f)) return;
  const float step = dt * speed;
  // Only the default state gets here unentered, since it is set by Bind without going through
  // Enter.
  if (!entered_) {
    entered_ = true;
    if (!FireEntryEvents()) return;
  }
  // Negative speeds count as 0, so state time never runs backwards.
  const float stateSpeed = std::max(0.f, bound_->States()[static_cast<size_t>(current_)].speed);
  const double from = stateTime_;
  stateTime_ += static_cast<double>(step) * stateSpeed;
  if (!FireEvents(from, stateTime_)) return;
  // Fades follow the animator's speed but not the state's. Advancing before the transition check
  // means a new fade starts at weight 0 and first shows the held pose.
  if (fading_) fadeElapsed_ += step;
  if (!TryTransitions()) return;
  ApplyPose();
}

}  // namespace platform
