#pragma once
// What enemies drop (gold coins, health potions, ammunition boxes) and the ammunition a
// level respawns: collectibles tagged "Pickup" (content/PickupTemplates.h).
#include <vector>

#include "platform/core/Template.h"

namespace content {

// Three entries; the third (a single coin) is the one a gold drop repeats.
const std::vector<platform::Template>& GoldLoot();
const std::vector<platform::Template>& HealthLoot();
const std::vector<platform::Template>& AmmoLoot();

}  // namespace content
