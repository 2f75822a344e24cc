/*
 * Turns its object by speed times frame time, whatever the frame rate.
 */
#include "level/RotateAndBlowUp.h"

#include "platform/core/Entity.h"

namespace game {

void RotateAndBlowUp::OnFrame() { entity().TurnAboutUp(rotationSpeed * DeltaTime()); }

}  // namespace game
