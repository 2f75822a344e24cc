#pragma once
// A maze-generator prototype: every press of the space key replaces its root object with a
// new one holding a MazeWidth x MazeHeight grid of floor tiles (entry 0 of Tiles), TileSize
// apart, origins from (0, 0, 0) along +X and +Z. No walls are laid yet, and Maze is sized
// at the start step but not used.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/MathUtil.h"

namespace platform {
class Entity;
}

namespace game {

class MazeGenerator2 : public platform::Component {
 public:
  int MazeWidth = 10;   // tiles along x
  int MazeHeight = 10;  // tiles along z
  float TileSize = 5.f;
  std::vector<int> Maze;
  std::vector<platform::Template> Tiles;  // entry 0: the floor tile

  void OnStart() override;
  void OnFrame() override;

 private:
  void GenerateMaze();
  void MakeTiles(int x, int z);
  platform::Ref<platform::Entity> MazeRoot;
  platform::Vec3 tilePosition{0.f};
};

}  // namespace game
