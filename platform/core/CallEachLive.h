#pragma once
// The snapshot-then-call loop for hooks: checked references to every component of a list
// are taken first, then each one that still exists (and passes `wanted`) when its turn
// comes is called. A hook may destroy, disable or add components while the walk goes on;
// the ones it adds wait for the next walk.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

namespace detail {
inline Component* AsComponent(Component* c) { return c; }
template <class T>
Component* AsComponent(const std::unique_ptr<T>& c) {
  return c.get();
}
}  // namespace detail

template <class Range, class Wanted, class Call>
void CallEachLive(const Range& components, Wanted&& wanted, Call&& call) {
  std::vector<Ref<Component>> snapshot;
  snapshot.reserve(std::size(components));
  for (const auto& c : components) snapshot.emplace_back(detail::AsComponent(c));
  for (const auto& r : snapshot)
    if (Component* c = r.get(); c && wanted(*c)) call(*c);
}

template <class Range, class Call>
void CallEachLive(const Range& components, Call&& call) {
  CallEachLive(components, [](const Component&) { return true; }, call);
}

// The usual case: only components that are active and enabled when their turn comes.
template <class Range, class Call>
void CallEachLiveEnabled(const Range& components, Call&& call) {
  CallEachLive(components, [](const Component& c) { return c.IsActiveAndEnabled(); }, call);
}

}  // namespace platform
