/*
 * Copies three row vectors of cell codes into a grid, then walks it once, handing each code to its
 * tile and deactivating the twins of holes.
 */
#include "level/FloorManager.h"

#include <algorithm>
#include <cmath>

#include "level/TileType.h"
#include "platform/core/Entity.h"

using namespace platform;

namespace game {

namespace {
constexpr float kCodeTolerance = 0.000001f;  // of the larger magnitude
}  // namespace

bool FloorManager::CountsAs(float value, float code) {
  // The margin grows with the numbers: around 255 it is about 0.000255, so 254 is no hole. The
  // comparison is strict, so 0 does not match a code of 0.
  return std::abs(value - code) < kCodeTolerance * std::max(std::abs(value), code);
}

void FloorManager::SetupFloor() {
  const Vec3 rows[kSide] = {LowRow, MidRow, TopRow};
  for (int r = 0; r < kSide; ++r)
    for (int c = 0; c < kSide; ++c) FloorSetup[static_cast<size_t>(r)][static_cast<size_t>(c)] = rows[r][c];

  for (int r = 0; r < kSide; ++r) {
    for (int c = 0; c < kSide; ++c) {
      // Row 1, column 2 gives tile 5.
      const size_t k = static_cast<size_t>(kSide * r + c);
      const float code = Cell(r, c);
      if (k < FloorTiles.size() && FloorTiles[k])
        if (auto* tile = FloorTiles[k]->Get<TileType>()) tile->SetTileType(code);
      // Only a hole takes the walkable twin away; every other twin keeps its state.
      if (CountsAs(code, kHoleCode) && k < FloorTilesNavMesh.size() && FloorTilesNavMesh[k])
        FloorTilesNavMesh[k]->SetActive(false);
    }
  }
}

}  // namespace game
