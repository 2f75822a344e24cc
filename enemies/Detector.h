#pragma once
// The detector sphere's component: the player or a projectile entering wakes the enemy.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {
using namespace platform;

class Enemy;

class Detector : public Component {
 public:
  static constexpr int kOrder = 203;
  Ref<Enemy> thisEnemy;
  void OnStart() override;
  void OnTriggerEntered(Collider& other) override;
};

}  // namespace game
