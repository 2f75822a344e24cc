#pragma once
// One room of a level. Its position is where ammunition respawns.
#include "platform/core/Component.h"

namespace game {

// Not built yet: the doors, walls and floor tiles that the dungeon build gives a room.
class RoomManager : public platform::Component {};

}  // namespace game
