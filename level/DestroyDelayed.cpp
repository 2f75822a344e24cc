/*
 * Schedules the object's removal at start, reading killTime only then.
 */
#include "level/DestroyDelayed.h"

#include "platform/core/World.h"

namespace game {

void DestroyDelayed::OnStart() { world().Destroy(entity(), killTime); }

}  // namespace game
