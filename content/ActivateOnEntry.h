#pragma once
// Level wiring: switches its targets on the first time a collider tagged "Player" enters
// a trigger on its entity. The far room lights its torches and wakes its props this way,
// so they start (and draw from the world's generator) only once the player comes.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace content {

class ActivateOnEntry : public platform::Component {
 public:
  std::vector<platform::Ref<platform::Entity>> targets;
  bool done = false;

  void OnTriggerEntered(platform::Collider& other) override;
};

}  // namespace content
