#pragma once
// Lets the player push loose rigid bodies by walking into them.
#include "platform/core/Component.h"

namespace game {

class pushbodies : public platform::Component {
 public:
  void OnControllerHit(const platform::ControllerHit& hit) override;
  float PushPower() const { return pushPower; }

 private:
  float pushPower = 2.0f;
};

}  // namespace game
