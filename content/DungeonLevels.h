#pragma once
// The village and the four dungeons. A dungeon is a map of rooms laid out in code (one
// character per room: its floor pattern, the spawn room or the exit room); the level
// manager's dungeon build opens the doorways between neighbours, lays the floors and
// places the enemies when the level starts.
#include <string>
#include <vector>

#include "platform/core/BuildList.h"
#include "platform/math/MathUtil.h"

namespace platform {
class World;
}

namespace content {

inline constexpr int kVillage = 2;
inline constexpr int kFirstDungeon = 3;  // 3 to 6, the dungeons an entrance draws from
inline constexpr int kDungeonCount = 4;
inline constexpr int kGridDungeon = 5;   // the 5 x 5 grid of 25 rooms

struct DungeonLayout {
  const char* name;
  // Rows from north to south; '.' no room, 'S' the spawn room, 'E' the exit room, a digit
  // the floor pattern of the room.
  std::vector<std::string> map;
  // The player's heading in the spawn room: toward a doorway, with the trap in the room's
  // north-east corner in view.
  float spawnYaw;
  const char* intro;
};

const DungeonLayout& DungeonLayoutOf(int buildIndex);
// Where a map cell's room stands: column east along +X, rows counted from the south along +Z.
platform::Vec3 RoomCentre(const DungeonLayout& layout, int row, int column);
platform::Vec3 SpawnPosition(const DungeonLayout& layout);
platform::Vec3 ExitPosition(const DungeonLayout& layout);

void RegisterDungeonScenes(platform::BuildList& builds);
void BuildVillage(platform::World& world);
// `spawnZombies` false builds the dungeon without its enemies (benchmarks place their own).
void BuildDungeon(platform::World& world, const DungeonLayout& layout, bool spawnZombies = true);

}  // namespace content
