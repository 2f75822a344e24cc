#pragma once
// What enemies drop: gold coins, health potions and ammunition boxes, each tagged "Pickup"
// with a body that comes to rest on the floor.
#include <vector>

#include "platform/core/Template.h"

namespace content {

// Three entries; the third (a single coin) is the one a gold drop repeats.
const std::vector<platform::Template>& GoldLoot();
const std::vector<platform::Template>& HealthLoot();
const std::vector<platform::Template>& AmmoLoot();

}  // namespace content
