/*
 * Stamps the wake time and the earliest frame that World::RunRoutines checks before resuming.
 */
#include "platform/core/Routine.h"

#include "platform/core/World.h"

namespace platform {

void Wait::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.wakeAt = p.world->Now() + seconds;
  p.notBeforeFrame = p.world->Time().frameCount + 1;
}

}  // namespace platform
