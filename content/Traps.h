#pragma once
// The dungeon's traps and wall torches, built under a parent that places them: a trap sits
// on a floor tile (its local origin on the tile's top, centred), a torch on a wall face
// (local +Z pointing out of the wall into the room).
namespace platform {
class Entity;
class World;
}  // namespace platform

namespace content {

void BuildSpikeTrap(platform::World& world, platform::Entity& parent);
void BuildBladeTrap(platform::World& world, platform::Entity& parent);
void BuildWallTorch(platform::World& world, platform::Entity& parent);

}  // namespace content
