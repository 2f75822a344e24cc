#include "level/PlayerSpawn.h"

#include "platform/audio/Listener.h"
#include "platform/core/Entity.h"

namespace game {

void PlayerSpawn::OnCreate() { entity().Add<Listener>(); }

}  // namespace game
