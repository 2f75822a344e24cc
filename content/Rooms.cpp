/*
 * Assembles dungeon rooms from solid boxes and sets up what a level shares. BuildRoom parents
 * floor, walls and lamp to one room entity but places them in world coordinates, with the floor's
 * top at the height of the given centre. BuildDungeonBase prepares the layers, render settings and
 * manager entity, and changes the wall material that rooms built from the same LevelMaterials
 * share.
 */
#include "content/Rooms.h"

#include "content/LayerMatrix.h"
#include "content/NavMeshBaker.h"
#include "content/Shapes.h"
#include "level/DungeonManager.h"
#include "level/GameLayers.h"
#include "level/RoomManager.h"
#include "platform/core/World.h"
#include "platform/geometry/RenderSettings.h"
#include "platform/navigation/NavSurface.h"
#include "platform/render/Light.h"

namespace content {
using namespace platform;

namespace {
constexpr float kWallHeight = 4.f;
constexpr float kWall = 0.4f;  // wall thickness
constexpr float kDoor = 2.4f;  // doorway width

// A wall along X (facing Z) or along Z (facing X), with an optional doorway in its middle.
void Wall(World& w, Entity& parent, Vec3 centre, bool alongX, bool doorway, const LevelMaterials& m) {
  const float len = kRoomSize;
  auto piece = [&](Vec3 c, float length) {
    const Vec3 size = alongX ? Vec3(length, kWallHeight, kWall) : Vec3(kWall, kWallHeight, length);
    SolidBox(w, "Wall", c, size, m.wall, &parent);
  };
  const Vec3 up(0.f, kWallHeight * 0.5f, 0.f);
  if (!doorway) {
    piece(centre + up, len);
    return;
  }
  // Two equal pieces flank the gap: with a 12 wide room and a 2.4 door each is 4.8 long and
  // centred 3.6 from the middle, so it covers 1.2 to 6.0.
  const float side = (len - kDoor) * 0.5f;
  const float offset = (kDoor + side) * 0.5f;
  const Vec3 axis = alongX ? Vec3(1, 0, 0) : Vec3(0, 0, 1);
  piece(centre + up + axis * offset, side);
  piece(centre + up - axis * offset, side);
  // Lintel over the doorway.
  const Vec3 lintel = alongX ? Vec3(kDoor, 1.f, kWall) : Vec3(kWall, 1.f, kDoor);
  // Centred at 3.5 and 1 high, it spans 3 to 4, flush with the wall's top, and leaves 3 clear
  // underneath.
  SolidBox(w, "Lintel", centre + Vec3(0.f, kWallHeight - 0.5f, 0.f), lintel, m.wall, &parent);
}
}  // namespace

LevelMaterials::LevelMaterials()
    : floor(MakeMaterial("Floor", Color(0.35f, 0.33f, 0.3f, 1.f))),
      wall(MakeMaterial("Wall", Color(0.6f, 0.58f, 0.55f, 1.f))),
      stone(MakeMaterial("Stone", Color(0.45f, 0.42f, 0.4f, 1.f))),
      crate(MakeMaterial("Crate", Color(0.55f, 0.36f, 0.18f, 1.f))),
      heavy(MakeMaterial("Iron", Color(0.3f, 0.32f, 0.36f, 1.f))) {}

Entity& BuildRoom(World& w, const std::string& name, Vec3 centre, RoomDoors doors, bool pit,
                  const LevelMaterials& m) {
  Entity& room = w.CreateEntity(name);
  room.SetPosition(centre);
  room.Add<game::RoomManager>();
  const float h = kRoomSize * 0.5f;
  if (!pit) {
    SolidBox(w, "Floor", centre + Vec3(0, -0.1f, 0), Vec3(kRoomSize, 0.2f, kRoomSize), m.floor, &room);
  } else {
    // Floor with a 3 x 3 hole near the far corner: four slabs around it.
    const float hx = 3.f, hz = 3.f, cx = 2.5f, cz = 2.5f;  // hole centre relative to the room
    // Takes edges relative to the room's centre, so slabs given the same edge value meet without a
    // gap.
    auto slab = [&](float x0, float x1, float z0, float z1) {
      SolidBox(w, "Floor", centre + Vec3((x0 + x1) * 0.5f, -0.1f, (z0 + z1) * 0.5f), Vec3(x1 - x0, 0.2f, z1 - z0),
               m.floor, &room);
    };
    // The hole runs from 1 to 4 on both axes. The first two slabs cover x -6 to 1 and 4 to 6 at
    // full depth; the last two fill only x 1 to 4, on either side of the hole, so none overlap.
    slab(-h, cx - hx * 0.5f, -h, h);
    slab(cx + hx * 0.5f, h, -h, h);
    slab(cx - hx * 0.5f, cx + hx * 0.5f, -h, cz - hz * 0.5f);
    slab(cx - hx * 0.5f, cx + hx * 0.5f, cz + hz * 0.5f, h);
  }
  // Walls straddle the room's edge, 0.2 to each side, so the two walls on a side shared by
  // neighbours fill the same space.
  Wall(w, room, centre + Vec3(0, 0, h), true, doors.north, m);
  Wall(w, room, centre + Vec3(0, 0, -h), true, doors.south, m);
  Wall(w, room, centre + Vec3(-h, 0, 0), false, doors.west, m);
  Wall(w, room, centre + Vec3(h, 0, 0), false, doors.east, m);
  Entity& lamp = w.CreateEntity("Lamp", &room);
  lamp.SetPosition(centre + Vec3(0, kWallHeight - 0.6f, 0));
  auto& light = lamp.Add<Light>();
  light.type = Light::Type::Point;
  light.color = Color(1.f, 0.85f, 0.6f, 1.f);
  light.intensity = 1.4f;
  // Reaches past the floor's corners, which are about 9.1 from the lamp.
  light.range = 14.f;
  return room;
}

NavSurface& BuildDungeonBase(World& w, LevelMaterials& m) {
  SetGameLayerMatrix(w);
  // The material is held by pointer, so this reaches walls built before or after this call.
  m.wall->tintProperty = "_WallColor";

  auto& settings = w.Service<RenderSettings>();
  settings.fog = true;
  settings.fogDensity = 0.1f;
  settings.fogColor = Color(0.04f, 0.04f, 0.05f, 1.f);
  settings.clearColor = Color(0.02f, 0.02f, 0.03f, 1.f);  // the settings outlive a level
  settings.ambient = Color(0.22f, 0.22f, 0.25f, 1.f);

  Entity& manager = w.CreateEntity("Dungeon Manager");
  auto& dm = manager.Add<game::DungeonManager>();
  dm.wallMaterial = m.wall;
  dm.wallColor = Color(0.62f, 0.55f, 0.48f, 1.f);
  auto& surface = manager.Add<NavSurface>();
  surface.settings.agentRadius = 0.3f;
  // Trap mechanisms move (spikes under the floor, a swinging blade): they are not ground.
  surface.layers = AllLayersBut(game::Layer::Enemy, game::Layer::EnemyRoot, game::Layer::TrapVolume);
  manager.Add<NavMeshBaker>();
  return surface;
}

}  // namespace content
