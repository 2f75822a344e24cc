/*
 * Gathers pickup templates into the lists that enemies and levels draw from. Each list is built on
 * its first call; later calls return a reference to that same constant vector.
 */
#include "content/EnemyLoot.h"

#include "content/PickupTemplates.h"

namespace content {
using namespace platform;

const std::vector<Template>& GoldLoot() {
  static const std::vector<Template> loot{GoldStackPickup(), GoldPilePickup(), GoldCoinPickup()};
  return loot;
}

const std::vector<Template>& HealthLoot() {
  static const std::vector<Template> loot{HealthPotionPickup(), SmallHealthPotionPickup()};
  return loot;
}

const std::vector<Template>& AmmoLoot() {
  static const std::vector<Template> loot{ShellsPickup(), GrenadesPickup(), RocketsPickup(), SpikesPickup()};
  return loot;
}

}  // namespace content
