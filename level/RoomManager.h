#pragma once
// One room of a level. Its position is where ammunition respawns; the dungeon build fills
// the rest.
#include "platform/core/Component.h"

namespace game {
using namespace platform;

class RoomManager : public Component {};

}  // namespace game
