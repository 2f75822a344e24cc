#pragma once
// Places template i at position i, pair by pair, at the scene root, once at its start
// step. A pair with an unset template or position is skipped without a word.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace platform {
class Entity;
}

namespace game {

class SpawnPrefabsAtPositions : public platform::Component {
 public:
  std::vector<platform::Template> prefabs;
  std::vector<platform::Ref<platform::Entity>> spawnPositions;  // paired with prefabs by index

  void OnStart() override { SpawnPrefabs(); }

 private:
  void SpawnPrefabs();
};

}  // namespace game
