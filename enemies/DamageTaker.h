#pragma once
// A hit zone on an enemy body part: weapons hand it their damage, and it passes the damage
// to its enemy. How it routes the damage comes with the damage work.
#include "platform/core/Component.h"

namespace game {
using namespace platform;

class Enemy;

class DamageTaker : public Component {
 public:
  Enemy* GetEnemy() const;
  void TakeDamage(float /*damage*/, bool /*explosion*/) {}
};

}  // namespace game
