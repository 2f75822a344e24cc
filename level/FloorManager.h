#pragma once
// The 3 x 3 floor of a room: lays each tile as a normal tile, a trap or a hole from the
// cell codes of its three rows, and takes the nav-mesh twin of every hole away.
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/MathUtil.h"

namespace game {

class FloorManager : public platform::Component {
 public:
  static constexpr float kTrapCode = 128.f;
  static constexpr float kHoleCode = 255.f;
  static constexpr int kSide = 3;

  // Cell codes of rows 0, 1, 2 (editor); x, y, z are columns 0, 1, 2.
  platform::Vec3 LowRow{0.f}, MidRow{0.f}, TopRow{0.f};
  // Tile k = 3 x row + column, and its twin (editor, at least nine entries, any unset).
  std::vector<platform::Ref<platform::Entity>> FloorTiles;
  std::vector<platform::Ref<platform::Entity>> FloorTilesNavMesh;

  void SetupFloor();

  // Whether a cell code stands for `code`: within a millionth of the larger magnitude.
  static bool CountsAs(float value, float code);
  float Cell(int row, int column) const { return FloorSetup[static_cast<size_t>(row)][static_cast<size_t>(column)]; }

 private:
  std::array<std::array<float, kSide>, kSide> FloorSetup{};  // [row][column], the last set-up
};

}  // namespace game
