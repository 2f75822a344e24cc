/*
 * Walks both lists in step, giving each copy its position's pose and its template's name.
 */
#include "level/SpawnPrefabsAtPositions.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/core/World.h"

using namespace platform;

namespace game {

void SpawnPrefabsAtPositions::SpawnPrefabs() {
  // The shorter list sets the count: three prefabs and two positions give at most two copies.
  const size_t n = std::min(prefabs.size(), spawnPositions.size());
  for (size_t i = 0; i < n; ++i) {
    const Template& prefab = prefabs[i];
    Entity* at = spawnPositions[i].get();
    if (!prefab || !at) continue;
    Entity& copy = world().Spawn(prefab, at->Position(), at->Rotation());
    copy.SetName(prefab.Name());
  }
}

}  // namespace game
