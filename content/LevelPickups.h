#pragma once
// What lies about in a level for the player to pick up beyond the enemies' loot: tag
// pickups ("Amo", "AmoFree") and a door locked until its key is found.
#include <string>

#include "platform/math/MathUtil.h"

namespace platform {
class Entity;
class World;
}  // namespace platform

namespace content {

// A crate of reserve bullets for every gun, tagged "Amo" (behind a rewarded video) or
// "AmoFree".
platform::Entity& PlaceAmmoCrate(platform::World& w, const std::string& tag, platform::Vec3 position);

// A door named "DoorExit" + key, held shut by a kinematic body until the key frees it.
platform::Entity& PlaceLockedDoor(platform::World& w, const std::string& key, platform::Vec3 centre, platform::Vec3 size);

// The first level's pickups: a row of loot and ammunition in the hall's south end, the
// shotgun and a free ammunition crate among them, the video-gated crate in the hall's
// south-west corner, and a nook in the far room shut by door 1, whose key lies in that room.
void PlaceFirstLevelPickups(platform::World& w);

}  // namespace content
