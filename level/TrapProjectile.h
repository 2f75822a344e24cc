#pragma once
// The part of a trap that hurts: the player takes DamageAmount at every entry into its
// trigger volume. It keeps no guard of its own; the player's hit window drops entries that
// come too soon after an accepted hit.
#include "platform/core/Component.h"

namespace game {

class TrapProjectile : public platform::Component {
 public:
  int DamageAmount = 5;

  void OnTriggerEntered(platform::Collider& other) override;
};

}  // namespace game
