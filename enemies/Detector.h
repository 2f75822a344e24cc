#pragma once
// The detector sphere's component: the player or a projectile entering wakes the enemy.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class Enemy;

class Detector : public platform::Component {
 public:
  static constexpr int kOrder = 203;
  platform::Ref<Enemy> thisEnemy;
  void OnStart() override;
  void OnTriggerEntered(platform::Collider& other) override;
};

}  // namespace game
