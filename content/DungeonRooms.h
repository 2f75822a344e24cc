#pragma once
// A dungeon room as the dungeon build expects it: a root with a room manager and a floor
// manager, a room volume, four sides of four pieces each (wall with random variants,
// doorway, and the nav-mesh twin of each), a 3 x 3 floor of tiles with normal and trap
// variants and their twins, and a lamp. The build decides which pieces stay.
#include <memory>
#include <string>

#include "platform/core/Entity.h"
#include "platform/geometry/Material.h"

namespace content {

inline constexpr float kDungeonRoomSize = 12.f;  // rooms sit this far apart
inline constexpr float kDungeonTileSize = kDungeonRoomSize / 3.f;

struct DungeonMaterials {
  DungeonMaterials();
  std::shared_ptr<platform::Material> wall;  // tinted through "_WallColor" by the level manager
  std::shared_ptr<platform::Material> wallTrim;
  std::shared_ptr<platform::Material> flagstone;
  std::shared_ptr<platform::Material> flagstoneDark;
  std::shared_ptr<platform::Material> crack;
  std::shared_ptr<platform::Material> trapPlate;
  std::shared_ptr<platform::Material> trapRim;
  std::shared_ptr<platform::Material> exitGlow;
  std::shared_ptr<platform::Material> exitStone;
};

struct DungeonRoomSpec {
  std::string name;
  platform::Vec3 centre{0.f};
  // Cell codes of the floor rows, south to north; columns west to east.
  platform::Vec3 lowRow{0.f}, midRow{0.f}, topRow{0.f};
  int maxZombies = 4;
  // Which walls carry a torch (shown only while the wall stays).
  bool torch[4] = {false, false, false, false};
};

platform::Entity& BuildDungeonRoom(platform::World& world, const DungeonRoomSpec& spec, const DungeonMaterials& m);

// The exit of a dungeon: a glowing frame with a trigger volume, standing on `floor`, its
// glow facing along +Z turned by `yaw` degrees.
platform::Entity& BuildDungeonExit(platform::World& world, platform::Vec3 floor, const DungeonMaterials& m,
                                   float yaw = 0.f);

}  // namespace content
