/*
 * Hides all the variants of a tile, then shows at most one, picked by the tile code.
 */
#include "level/TileType.h"

#include "level/FloorManager.h"
#include "platform/core/World.h"

using namespace platform;

namespace game {

namespace {
constexpr float kQuarterTurn = 90.f;

void ShowTurned(World& w, const Ref<Entity>& variant) {
  if (!variant) return;
  variant->SetActive(true);
  // The draw gives 0 to 3, so the turn is 0, 90, 180 or 270 degrees, added to the variant's
  // present heading.
  variant->TurnAboutUp(kQuarterTurn * static_cast<float>(w.Rand().Int(0, 4)));
}
}  // namespace

void TileType::OnStart() {
  if (setTile) SetTileType(0.f);
}

void TileType::SetTileType(float tileType) {
  for (auto& v : NormalTile)
    if (v) v->SetActive(false);
  for (auto& v : TrapTile)
    if (v) v->SetActive(false);
  // Both draws come before the code is looked at, so a hole uses up as many as the choice of a
  // variant does.
  const int a = world().Rand().Int(0, static_cast<int>(NormalTile.size()));
  const int b = world().Rand().Int(0, static_cast<int>(TrapTile.size()));
  if (FloorManager::CountsAs(tileType, FloorManager::kTrapCode)) {
    if (static_cast<size_t>(b) < TrapTile.size()) ShowTurned(world(), TrapTile[static_cast<size_t>(b)]);
    return;
  }
  if (FloorManager::CountsAs(tileType, FloorManager::kHoleCode)) return;
  if (static_cast<size_t>(a) < NormalTile.size()) ShowTurned(world(), NormalTile[static_cast<size_t>(a)]);
}

}  // namespace game
