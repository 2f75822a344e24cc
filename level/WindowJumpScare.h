#pragma once
// A window that the player's look ray sets off.
#include "platform/core/Component.h"

namespace game {

// Not built yet: JumpScare takes the call and does nothing until the traps and props work.
class WindowJumpScare : public platform::Component {
 public:
  virtual void JumpScare() {}
};

}  // namespace game
