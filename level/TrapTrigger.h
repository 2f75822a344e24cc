#pragma once
// The switch of a trap: the first time the player enters its trigger volume it sets the
// trigger "Trigger" of the animator on its object or its nearest child. Fired for ever
// after, also when no animator was found.
#include "platform/core/Component.h"

namespace game {

class TrapTrigger : public platform::Component {
 public:
  bool hasBeenTriggered = false;

  void OnTriggerEntered(platform::Collider& other) override;
};

}  // namespace game
