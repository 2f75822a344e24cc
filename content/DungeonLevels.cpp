#include "content/DungeonLevels.h"

#include <array>
#include <stdexcept>

#include "content/DungeonBuildStep.h"
#include "content/DungeonRooms.h"
#include "content/EnemyLoot.h"
#include "content/EnemyTemplates.h"
#include "content/GameScenes.h"
#include "content/LayerMatrix.h"
#include "level/DungeonManager.h"
#include "level/GameLayers.h"
#include "level/PlayerSpawn.h"
#include "platform/core/World.h"
#include "platform/geometry/RenderSettings.h"
#include "platform/navigation/NavSurface.h"

namespace content {
using namespace platform;

namespace {
constexpr float kTrap = 128.f;
constexpr float kHole = 255.f;

// Floor patterns by digit: rows south to north. Traps and holes keep to the corners, so
// the cross of tiles between the doorways stays walkable.
struct FloorPattern {
  Vec3 low, mid, top;
};
constexpr std::array<FloorPattern, 7> kPatterns = {{
    {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    {{kTrap, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    {{0, 0, 0}, {0, 0, 0}, {0, 0, kHole}},
    {{0, 0, kTrap}, {0, 0, 0}, {kTrap, 0, 0}},
    {{kHole, 0, 0}, {0, 0, 0}, {0, 0, kTrap}},
    {{0, 0, 0}, {0, 0, 0}, {kHole, 0, kTrap}},
    {{kHole, 0, 0}, {0, 0, 0}, {0, 0, kHole}},
}};
// The spawn room has a trap in the far corner the player faces; the exit room is plain.
constexpr FloorPattern kSpawnFloor{{0, 0, 0}, {0, 0, 0}, {0, 0, kTrap}};
constexpr FloorPattern kExitFloor{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
constexpr int kSpawnRoomZombies = 0;  // the build places one whatever the bound
const Vec3 kSpawnOffset{-3.f, 0.f, 0.f};

const std::array<DungeonLayout, kDungeonCount> kLayouts = {{
    {"Crypt",
     {".E",
      "S1"},
     90.f, "THE CRYPT\r\nFIND THE WAY OUT\r\nOR CLEAR IT OUT"},
    {"Catacombs",
     {".E.",
      "234",
      ".S."},
     30.f, "THE CATACOMBS\r\nMIND THE FLOOR\r\nSOME TILES BITE"},
    {"Great Hall",
     {"1203E",
      "45612",
      "03412",
      "21560",
      "S0341"},
     45.f, "THE GREAT HALL\r\nTWENTY FIVE ROOMS\r\nONE WAY OUT"},
    {"Winding Deep",
     {"E12.",
      "..3.",
      "S654"},
     90.f, "THE WINDING DEEP\r\nFOLLOW THE TORCHES\r\nDOWN AND ROUND"},
}};

bool IsRoomCell(const DungeonLayout& layout, int r, int c) {
  return r >= 0 && c >= 0 && r < static_cast<int>(layout.map.size()) &&
         c < static_cast<int>(layout.map[static_cast<size_t>(r)].size()) &&
         layout.map[static_cast<size_t>(r)][static_cast<size_t>(c)] != '.';
}

// The exit's glow faces the doorway of its room that comes first of south, north, east
// and west: the way in, in every map that has one way in.
float ExitYaw(const DungeonLayout& layout) {
  for (size_t r = 0; r < layout.map.size(); ++r)
    for (size_t c = 0; c < layout.map[r].size(); ++c) {
      if (layout.map[r][c] != 'E') continue;
      const int row = static_cast<int>(r), column = static_cast<int>(c);
      if (IsRoomCell(layout, row + 1, column) || IsRoomCell(layout, row - 1, column)) return 0.f;
      if (IsRoomCell(layout, row, column + 1) || IsRoomCell(layout, row, column - 1)) return 90.f;
    }
  return 0.f;
}

Vec3 FindCell(const DungeonLayout& layout, char what) {
  for (size_t r = 0; r < layout.map.size(); ++r)
    for (size_t c = 0; c < layout.map[r].size(); ++c)
      if (layout.map[r][c] == what) return RoomCentre(layout, static_cast<int>(r), static_cast<int>(c));
  return Vec3(0.f);
}

// The level's look and its manager: layer matrix, fog, the manager with its navigation
// surface (reading the nav-mesh twins only) and the build step.
game::DungeonManager& BuildDungeonManager(World& w, const DungeonLayout& layout, const DungeonMaterials& m) {
  SetGameLayerMatrix(w);
  auto& settings = w.Service<RenderSettings>();
  settings.fog = true;
  settings.fogDensity = 0.08f;
  settings.fogColor = Color(0.04f, 0.04f, 0.05f, 1.f);
  settings.clearColor = Color(0.02f, 0.02f, 0.03f, 1.f);  // the settings outlive a level
  settings.ambient = Color(0.24f, 0.23f, 0.25f, 1.f);

  Entity& manager = w.CreateEntity("Dungeon Manager");
  auto& dm = manager.Add<game::DungeonManager>();
  dm.wallMaterial = m.wall;
  dm.wallColor = Color(0.62f, 0.55f, 0.48f, 1.f);
  dm.DungeonIntro = layout.intro;
  dm.ZombiePrefab = {ZombieTemplate(), SkeletonTemplate()};
  dm.Ammo = AmmoLoot();  // what SpawnAmmo hands out when the player runs dry
  dm.Obstables = LayerMaskOf(game::Layer::Default);
  auto& surface = manager.Add<NavSurface>();
  surface.settings.agentRadius = 0.3f;
  surface.layers = LayerMaskOf(game::Layer::NavMeshTwin);
  manager.Add<DungeonBuildStep>();
  return dm;
}
}  // namespace

const DungeonLayout& DungeonLayoutOf(int buildIndex) {
  if (buildIndex < kFirstDungeon || buildIndex >= kFirstDungeon + kDungeonCount)
    throw std::out_of_range("not a dungeon build index");
  return kLayouts[static_cast<size_t>(buildIndex - kFirstDungeon)];
}

Vec3 RoomCentre(const DungeonLayout& layout, int row, int column) {
  const int fromSouth = static_cast<int>(layout.map.size()) - 1 - row;
  return Vec3(kDungeonRoomSize * static_cast<float>(column), 0.f, kDungeonRoomSize * static_cast<float>(fromSouth));
}

Vec3 SpawnPosition(const DungeonLayout& layout) { return FindCell(layout, 'S') + kSpawnOffset; }
Vec3 ExitPosition(const DungeonLayout& layout) { return FindCell(layout, 'E'); }

void BuildDungeon(World& w, const DungeonLayout& layout, bool spawnZombies) {
  DungeonMaterials m;
  auto& manager = BuildDungeonManager(w, layout, m);
  manager.SpawnZombies = spawnZombies;

  Entity& spawn = w.CreateEntity("Player Spawn");
  spawn.SetPosition(SpawnPosition(layout));
  spawn.SetRotation(Euler(0.f, layout.spawnYaw, 0.f));
  spawn.Add<game::PlayerSpawn>();

  for (size_t r = 0; r < layout.map.size(); ++r) {
    for (size_t c = 0; c < layout.map[r].size(); ++c) {
      const char cell = layout.map[r][c];
      if (cell == '.') continue;
      DungeonRoomSpec spec;
      spec.name = "Room " + std::to_string(r) + "_" + std::to_string(c);
      spec.centre = RoomCentre(layout, static_cast<int>(r), static_cast<int>(c));
      FloorPattern floor = kExitFloor;
      if (cell == 'S') {
        floor = kSpawnFloor;
        spec.maxZombies = kSpawnRoomZombies;
      } else if (cell >= '0' && cell <= '9') {
        floor = kPatterns[static_cast<size_t>(cell - '0') % kPatterns.size()];
      }
      spec.lowRow = floor.low;
      spec.midRow = floor.mid;
      spec.topRow = floor.top;
      spec.torch[(r * 3 + c) % 4] = true;  // one wall in each room, where it stays
      BuildDungeonRoom(w, spec, m);
    }
  }
  BuildDungeonExit(w, ExitPosition(layout), m, ExitYaw(layout));
}

void RegisterDungeonScenes(BuildList& builds) {
  builds.Add(kVillage, "Village", BuildVillage);
  for (int i = 0; i < kDungeonCount; ++i) {
    const int index = kFirstDungeon + i;
    builds.Add(index, DungeonLayoutOf(index).name, [index](World& w) { BuildDungeon(w, DungeonLayoutOf(index)); });
  }
}

}  // namespace content
