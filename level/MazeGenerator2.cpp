/*
 * Lays a grid of copies of the first tile template under one root object, anew on each press of
 * Space. GenerateMaze replaces the root, then calls MakeTiles once per cell.
 */
#include "level/MazeGenerator2.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

using namespace platform;

namespace game {

namespace {
constexpr const char* kRootName = "Maze Root";
}  // namespace

void MazeGenerator2::OnStart() {
  // Negative sizes count as 0; cast to size_t unclamped, they would become huge.
  Maze.assign(static_cast<size_t>(std::max(MazeWidth, 0)) * static_cast<size_t>(std::max(MazeHeight, 0)), 0);
}

void MazeGenerator2::OnFrame() {
  if (world().Service<Input>().KeyPressed(Key::Space)) GenerateMaze();
}

void MazeGenerator2::GenerateMaze() {
  if (MazeRoot) world().Destroy(*MazeRoot);
  MazeRoot = Ref<Entity>(world().CreateEntity(kRootName));
  for (int x = 0; x < MazeWidth; ++x)
    for (int z = 0; z < MazeHeight; ++z) MakeTiles(x, z);
}

void MazeGenerator2::MakeTiles(int x, int z) {
  // With a TileSize of 2, cell (3, 1) lies at (6, 0, 2).
  tilePosition = Vec3(TileSize * static_cast<float>(x), 0.f, TileSize * static_cast<float>(z));
  // A maze needs its floor tile; without one there is nothing to lay.
  if (Tiles.empty() || !Tiles.front()) return;
  world().Spawn(Tiles.front(), tilePosition, kIdentity, MazeRoot.get());
}

}  // namespace game
