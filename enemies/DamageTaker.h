#pragma once
// A hit zone on an enemy body part: weapons hand it their damage, and it passes the damage
// to its enemy.
#include "platform/core/Component.h"

namespace game {

class Enemy;

// Not built yet: TakeDamage takes the call and does nothing until the damage work.
class DamageTaker : public platform::Component {
 public:
  Enemy* GetEnemy() const;
  void TakeDamage(float /*damage*/, bool /*explosion*/) {}
};

}  // namespace game
