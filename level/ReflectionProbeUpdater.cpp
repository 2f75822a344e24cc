/*
 * Counts frames and renders the probe when the count passes everyNthFrame.
 */
#include "level/ReflectionProbeUpdater.h"

#include "platform/core/Entity.h"
#include "platform/render/ReflectionProbe.h"

namespace game {

void ReflectionProbeUpdater::OnFrame() {
  ++counter;
  // With 5, counts 1 to 5 return here and the sixth frame renders.
  if (counter <= everyNthFrame) return;
  if (auto* probe = entity().Get<platform::ReflectionProbe>()) probe->RenderProbe();
  counter = 0;
}

}  // namespace game
