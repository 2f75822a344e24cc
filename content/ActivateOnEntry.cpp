/*
 * Activates its targets once, when a collider on a Player-tagged entity first enters.
 */
#include "content/ActivateOnEntry.h"

#include "platform/core/Entity.h"
#include "platform/physics/Collider.h"

namespace content {

void ActivateOnEntry::OnTriggerEntered(platform::Collider& other) {
  if (done || !other.entity().CompareTag("Player")) return;
  // Set before the loop, so re-entry during SetActive returns early.
  done = true;
  for (auto& target : targets)
    if (target) target->SetActive(true);
}

}  // namespace content
