/*
 * Scales a fixed turning speed by the frame time on every frame.
 */
#include "level/Rotator.h"

#include "platform/core/Entity.h"

namespace game {

void Rotator::OnFrame() { entity().TurnAboutUp(kDegreesPerSecond * DeltaTime()); }

}  // namespace game
