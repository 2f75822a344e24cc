// The first level: three rooms in a row joined by doorways, a hole in the floor of the
// hall ahead of the spawn point, a staircase up to a ledge, two loose boxes to push.
#include "content/EnemyTemplates.h"
#include "content/GameScenes.h"
#include "content/LayerMatrix.h"
#include "content/NavMeshBaker.h"
#include "content/Shapes.h"
#include "level/DungeonManager.h"
#include "level/GameLayers.h"
#include "level/PlayerSpawn.h"
#include "level/RoomManager.h"
#include "platform/core/World.h"
#include "platform/geometry/MeshRenderer.h"
#include "platform/geometry/RenderSettings.h"
#include "platform/navigation/NavSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Light.h"

namespace content {
using namespace platform;
using game::DungeonManager;

namespace {
constexpr float kRoom = 12.f;      // room width and depth
constexpr float kWallHeight = 4.f;
constexpr float kWall = 0.4f;      // wall thickness
constexpr float kDoor = 2.4f;      // doorway width
// The ledge room's stairs: six risers of a quarter unit, under the player's step height.
constexpr int kSteps = 6;
constexpr float kStepRise = 0.25f;
constexpr float kStepTread = 0.6f;
constexpr float kStairsStart = kRoom - 3.3f;  // x of the first riser
constexpr float kStairsZ = 3.2f;
constexpr float kLedgeSize = 4.f;

struct Materials {
  std::shared_ptr<Material> floor = MakeMaterial("Floor", Color(0.35f, 0.33f, 0.3f, 1.f));
  std::shared_ptr<Material> wall = MakeMaterial("Wall", Color(0.6f, 0.58f, 0.55f, 1.f));
  std::shared_ptr<Material> stone = MakeMaterial("Stone", Color(0.45f, 0.42f, 0.4f, 1.f));
  std::shared_ptr<Material> crate = MakeMaterial("Crate", Color(0.55f, 0.36f, 0.18f, 1.f));
  std::shared_ptr<Material> heavy = MakeMaterial("Iron", Color(0.3f, 0.32f, 0.36f, 1.f));
};

// A wall along X (facing Z) or along Z (facing X), with an optional doorway in its middle.
void Wall(World& w, Entity& parent, Vec3 centre, bool alongX, bool doorway, const Materials& m) {
  const float len = kRoom;
  auto piece = [&](Vec3 c, float length) {
    const Vec3 size = alongX ? Vec3(length, kWallHeight, kWall) : Vec3(kWall, kWallHeight, length);
    SolidBox(w, "Wall", c, size, m.wall, &parent);
  };
  const Vec3 up(0.f, kWallHeight * 0.5f, 0.f);
  if (!doorway) {
    piece(centre + up, len);
    return;
  }
  const float side = (len - kDoor) * 0.5f;
  const float offset = (kDoor + side) * 0.5f;
  const Vec3 axis = alongX ? Vec3(1, 0, 0) : Vec3(0, 0, 1);
  piece(centre + up + axis * offset, side);
  piece(centre + up - axis * offset, side);
  // Lintel over the doorway.
  const Vec3 lintel = alongX ? Vec3(kDoor, 1.f, kWall) : Vec3(kWall, 1.f, kDoor);
  SolidBox(w, "Lintel", centre + Vec3(0.f, kWallHeight - 0.5f, 0.f), lintel, m.wall, &parent);
}

Entity& Room(World& w, const std::string& name, Vec3 centre, bool doorWest, bool doorEast, bool hole,
             const Materials& m) {
  Entity& room = w.CreateEntity(name);
  room.SetPosition(centre);
  room.Add<game::RoomManager>();
  const float h = kRoom * 0.5f;
  if (!hole) {
    SolidBox(w, "Floor", centre + Vec3(0, -0.1f, 0), Vec3(kRoom, 0.2f, kRoom), m.floor, &room);
  } else {
    // Floor with a 3 x 3 hole near the far corner: four slabs around it.
    const float hx = 3.f, hz = 3.f, cx = 2.5f, cz = 2.5f;  // hole centre relative to the room
    auto slab = [&](float x0, float x1, float z0, float z1) {
      SolidBox(w, "Floor", centre + Vec3((x0 + x1) * 0.5f, -0.1f, (z0 + z1) * 0.5f), Vec3(x1 - x0, 0.2f, z1 - z0),
               m.floor, &room);
    };
    slab(-h, cx - hx * 0.5f, -h, h);
    slab(cx + hx * 0.5f, h, -h, h);
    slab(cx - hx * 0.5f, cx + hx * 0.5f, -h, cz - hz * 0.5f);
    slab(cx - hx * 0.5f, cx + hx * 0.5f, cz + hz * 0.5f, h);
  }
  Wall(w, room, centre + Vec3(0, 0, h), true, false, m);
  Wall(w, room, centre + Vec3(0, 0, -h), true, false, m);
  Wall(w, room, centre + Vec3(-h, 0, 0), false, doorWest, m);
  Wall(w, room, centre + Vec3(h, 0, 0), false, doorEast, m);
  Entity& lamp = w.CreateEntity("Lamp", &room);
  lamp.SetPosition(centre + Vec3(0, kWallHeight - 0.6f, 0));
  auto& light = lamp.Add<Light>();
  light.type = Light::Type::Point;
  light.color = Color(1.f, 0.85f, 0.6f, 1.f);
  light.intensity = 1.4f;
  light.range = 14.f;
  return room;
}
}  // namespace

void BuildFirstLevel(World& w) {
  SetGameLayerMatrix(w);
  Materials m;
  // The walls share one material whose "_WallColor" the level manager sets.
  m.wall->tintProperty = "_WallColor";

  auto& settings = w.Service<RenderSettings>();
  settings.fog = true;
  settings.fogDensity = 0.1f;
  settings.fogColor = Color(0.04f, 0.04f, 0.05f, 1.f);
  settings.ambient = Color(0.22f, 0.22f, 0.25f, 1.f);

  Entity& manager = w.CreateEntity("Dungeon Manager");
  auto& dm = manager.Add<DungeonManager>();
  dm.wallMaterial = m.wall;
  dm.wallColor = Color(0.62f, 0.55f, 0.48f, 1.f);
  // The level's navigation mesh, built from its renderers before the enemies start.
  auto& surface = manager.Add<NavSurface>();
  surface.settings.agentRadius = 0.3f;
  // Three rooms build quickly at the finer sampling, which keeps the enemies' paths as
  // they were tuned here; the default coarser cell is for the big dungeons.
  surface.settings.cellSize = 0.1f;
  surface.layers = AllLayersBut(game::Layer::Enemy);
  manager.Add<NavMeshBaker>();

  Entity& spawn = w.CreateEntity("Player Spawn");
  spawn.SetPosition({-3.f, 0.f, -3.f});
  spawn.SetRotation(Euler(0.f, 45.f, 0.f));  // facing the pit
  spawn.Add<game::PlayerSpawn>();

  Room(w, "Room Hall", {0, 0, 0}, false, true, true, m);
  Entity& ledgeRoom = Room(w, "Room Ledge", {kRoom, 0, 0}, true, true, false, m);
  Room(w, "Room Far", {2 * kRoom, 0, 0}, true, false, false, m);

  // A staircase of 0.25 steps along the ledge room's north wall, its top step flush with
  // a 1.5 high ledge that begins where the stairs end.
  for (int i = 0; i < kSteps; ++i) {
    const float top = kStepRise * static_cast<float>(i + 1);
    SolidBox(w, "Step", {kStairsStart + kStepTread * (static_cast<float>(i) + 0.5f), top * 0.5f, kStairsZ},
             {kStepTread, top, 2.f}, m.stone, &ledgeRoom);
  }
  const float ledgeHeight = kStepRise * static_cast<float>(kSteps);
  const float ledgeStart = kStairsStart + kStepTread * static_cast<float>(kSteps);
  SolidBox(w, "Ledge", {ledgeStart + kLedgeSize * 0.5f, ledgeHeight * 0.5f, kStairsZ},
           {kLedgeSize, ledgeHeight, kLedgeSize}, m.stone, &ledgeRoom);

  // Loose bodies to push.
  Entity& crate = SolidBox(w, "Crate", {-2.f, 0.5f, 3.f}, Vec3(1.f), m.crate);
  crate.Add<RigidBody>().SetMass(1.f);
  Entity& block = SolidBox(w, "Iron Block", {kRoom - 2.f, 0.6f, -2.5f}, Vec3(1.2f), m.heavy);
  block.Add<RigidBody>().SetMass(3.f);

  // The enemies: two zombies beyond the hall, a skeleton in the far room.
  w.Spawn(ZombieTemplate(), {kRoom + 1.f, 0.f, -2.f}, kIdentity).SetName("Zombie 1");
  w.Spawn(ZombieTemplate(), {kRoom + 2.5f, 0.f, -4.f}, kIdentity).SetName("Zombie 2");
  w.Spawn(SkeletonTemplate(), {2 * kRoom - 2.f, 0.f, -3.f}, kIdentity).SetName("Skeleton 1");
}

}  // namespace content
