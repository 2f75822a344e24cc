/*
 * Looks up the hierarchy for the Enemy once, at start, and passes the exposed animation event on
 * only while that enemy exists and is alive.
 */
#include "enemies/AnimationEventPropagator.h"

#include "enemies/Enemy.h"
#include "platform/core/Entity.h"

namespace game {

AnimationEventPropagator::AnimationEventPropagator() {
  Expose("AttackAnimationEvent", &AnimationEventPropagator::AttackAnimationEvent);
}

void AnimationEventPropagator::OnStart() { enemyController = Ref<Enemy>(entity().GetInParent<Enemy>()); }

void AnimationEventPropagator::AttackAnimationEvent() {
  if (enemyController && enemyController->isAlive) enemyController->AttackAnimationEvent();
}

}  // namespace game
