#pragma once
// The dungeon's room: a floor (optionally with a pit), four walls with optional doorways,
// a lamp, and a room manager. Rooms sit kRoomSize apart; neighbours each build their own
// wall on the shared side, so both must open a doorway there.
#include <memory>
#include <string>

#include "platform/core/Entity.h"
#include "platform/geometry/Material.h"

namespace platform {
class NavSurface;
}

namespace content {

inline constexpr float kRoomSize = 12.f;  // room width and depth

struct LevelMaterials {
  LevelMaterials();
  std::shared_ptr<platform::Material> floor;
  std::shared_ptr<platform::Material> wall;
  std::shared_ptr<platform::Material> stone;
  std::shared_ptr<platform::Material> crate;
  std::shared_ptr<platform::Material> heavy;
};

struct RoomDoors {
  bool west = false;   // -X
  bool east = false;   // +X
  bool south = false;  // -Z
  bool north = false;  // +Z
};

// `pit`: a 3 x 3 hole in the floor near the room's +X +Z corner.
platform::Entity& BuildRoom(platform::World& world, const std::string& name, platform::Vec3 centre, RoomDoors doors,
                            bool pit, const LevelMaterials& materials);

// What every dungeon level starts with: the game's layer matrix, the dungeon's fog and
// ambient light, and the level manager with the navigation surface that builds the mesh
// from the level's renderers before the enemies start. The walls share
// `materials.wall`, whose "_WallColor" the manager sets.
platform::NavSurface& BuildDungeonBase(platform::World& world, LevelMaterials& materials);

}  // namespace content
