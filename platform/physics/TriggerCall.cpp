/*
 * Filters entering colliders by tag, then tries the target's exposed method; only the first
 * failure, an unset target or a refused call, is logged.
 */
#include "platform/physics/TriggerCall.h"

#include "platform/core/Quoted.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace platform {

void TriggerCall::OnTriggerEntered(Collider& other) {
  if (!other.entity().CompareTag(tag)) return;
  if (target && target->CallExposed(method)) return;
  if (reported_) return;
  reported_ = true;
  world().Logger().Warning("TriggerCall on " + Quoted(entity().Name()) + ": no target exposing " + Quoted(method));
}

}  // namespace platform
