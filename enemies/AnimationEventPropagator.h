#pragma once
// Sits on an enemy skin beside its animator and relays the attack clip's event to the
// enemy on the root.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class Enemy;

class AnimationEventPropagator : public platform::Component {
 public:
  AnimationEventPropagator();
  platform::Ref<Enemy> enemyController;
  void OnStart() override;
  void AttackAnimationEvent();
};

}  // namespace game
