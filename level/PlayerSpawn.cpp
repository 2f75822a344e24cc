/*
 * Adds a Listener to its own object when it is created.
 */
#include "level/PlayerSpawn.h"

#include "platform/audio/Listener.h"
#include "platform/core/Entity.h"

using namespace platform;

namespace game {

void PlayerSpawn::OnCreate() { entity().Add<Listener>(); }

}  // namespace game
