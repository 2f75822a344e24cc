#pragma once
// A window that the player's look ray sets off. What it does when set off comes with the
// traps and props work; until then it only takes the call.
#include "platform/core/Component.h"

namespace game {
using namespace platform;

class WindowJumpScare : public Component {
 public:
  virtual void JumpScare() {}
};

}  // namespace game
