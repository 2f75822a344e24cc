#pragma once
// One floor tile: shows one of its normal or trap variants, randomly chosen and turned,
// or none for a hole. The tile object itself always stays active.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class TileType : public platform::Component {
 public:
  std::vector<platform::Ref<platform::Entity>> NormalTile;  // editor, every entry set
  std::vector<platform::Ref<platform::Entity>> TrapTile;    // editor, every entry set
  bool setTile = false;  // editor: lay a normal variant at the start step

  void OnStart() override;
  // Two draws (normal, trap) on every call, and a third, the turn, when a variant shows.
  void SetTileType(float tileType);
};

}  // namespace game
