#pragma once
// The collectibles: each a copy-ready template carrying a `Pickup` with its type and
// amount, a body that hops and comes to rest, a box to lie on, a trigger sphere for the
// player to walk into, the pickup sound and its visuals on children; tagged "Pickup".
#include <string>

#include "platform/core/Template.h"

namespace content {

const platform::Template& GoldCoinPickup();   // 1 gold
const platform::Template& GoldPilePickup();   // 5 gold
const platform::Template& GoldStackPickup();  // 10 gold
const platform::Template& HealthPotionPickup();       // 25 health
const platform::Template& SmallHealthPotionPickup();  // 10 health
const platform::Template& ShellsPickup();    // shotgun shells
const platform::Template& GrenadesPickup();
const platform::Template& RocketsPickup();
const platform::Template& SpikesPickup();
const platform::Template& SecretPickup();
// Frees the door named "DoorExit" + key.
platform::Template KeyPickup(const std::string& key);

}  // namespace content
