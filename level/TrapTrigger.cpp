/*
 * Lets the player's first entry set off the animation and ignores later ones.
 */
#include "level/TrapTrigger.h"

#include "platform/animation/Animator.h"
#include "platform/core/Entity.h"
#include "platform/physics/Collider.h"

namespace game {

void TrapTrigger::OnTriggerEntered(platform::Collider& other) {
  if (!other.entity().CompareTag("Player") || hasBeenTriggered) return;
  // Set before the animator lookup, so a failed lookup is not repeated.
  hasBeenTriggered = true;
  if (auto* animator = entity().GetInChildren<platform::Animator>()) animator->SetTrigger("Trigger");
}

}  // namespace game
