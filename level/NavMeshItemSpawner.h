#pragma once
// Places every item template of its list exactly once, each at a different spawn point
// drawn at random, as a child of the spawner, and logs what it placed. It acts once, at
// its start step; later changes to the lists have no effect. Unset entries of either list
// are left out of the draws (and the placing stops when the points run out).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/MathUtil.h"

namespace platform {
class Entity;
}

namespace game {

class NavMeshItemSpawner : public platform::Component {
 public:
  std::vector<platform::Template> itemsToSpawn;
  std::vector<platform::Ref<platform::Entity>> spawnPoints;  // each point's world pose becomes an item's

  void OnStart() override { SpawnItems(); }

  // World positions of the spawner's direct children, in child order: the placed items
  // wherever they are now, and any other child.
  std::vector<platform::Vec3> GetSpawnedPositions() const;

 private:
  void SpawnItems();
};

}  // namespace game
