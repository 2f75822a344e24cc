/*
 * Holds a component's enabled state and its table of named callbacks, and forwards timed calls,
 * routines and clock reads to the world. The world is reached through the entity, so those calls
 * need an attached component; Entity::Attach sets that link before registering it.
 */
#include "platform/core/Component.h"

#include "platform/core/Entity.h"
#include "platform/core/World.h"

namespace platform {

World& Component::world() const { return entity_->world(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Before OnCreate has run only the flag is stored, and the world is not told of the change.
  if (created_) world().UpdateNotified(*this);
}

bool Component::IsActiveAndEnabled() const {
  // Testing entity_ makes an unattached component read as inactive instead of dereferencing null.
  return enabled_ && !removed_ && entity_ && entity_->ActiveInHierarchy();
}

void Component::Expose(std::string name, std::function<void()> fn) {
  // Exposing a name again replaces its function, so names stay unique and a lookup can stop at its
  // first match.
  for (auto& e : exposed_)
    if (e.name == name) {
      e.fn = std::move(fn);
      return;
    }
  exposed_.push_back({std::move(name), std::move(fn)});
}

bool Component::HasExposed(std::string_view name) const {
  for (const auto& e : exposed_)
    if (e.name == name) return true;
  return false;
}

bool Component::CallExposed(std::string_view name) {
  for (const auto& e : exposed_)
    if (e.name == name) {
      // Running e.fn in place would be unsafe: a push_back into exposed_ may reallocate and
      // destroy the function while it runs.
      auto fn = e.fn;  // the call may expose more methods
      fn();
      return true;
    }
  return false;
}

void Component::Invoke(const std::string& name, float delaySeconds) { world().Invoke(*this, name, delaySeconds); }
void Component::InvokeRepeating(const std::string& name, float firstDelay, float period) {
  world().Invoke(*this, name, firstDelay, period < 0.f ? 0.f : period);
}
bool Component::IsInvoking(const std::string& name) const { return world().IsInvoking(*this, name); }
void Component::CancelInvoke(const std::string& name) { world().CancelInvoke(*this, name); }
void Component::CancelInvoke() { world().CancelInvoke(*this); }

uint64_t Component::StartRoutine(Routine routine) { return world().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(uint64_t id) { world().StopRoutine(id); }
void Component::StopAllRoutines() { world().StopRoutines(*this); }

float Component::DeltaTime() const { return world().DeltaTime(); }
double Component::Now() const { return world().Now(); }

}  // namespace platform
