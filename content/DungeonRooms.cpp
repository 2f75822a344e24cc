/*
 * Builds a dungeon's rooms and exit out of boxes, laying down every alternative piece at once.
 * BuildDungeonRoom makes the root and its trigger volume, calls BuildSide for each of four
 * directions and BuildTile for each of nine squares, and hands Refs to the results to the room
 * manager and the floor manager. Pieces are placed in the frame of their side, tile or room, so
 * moving the root places the whole room.
 */
#include "content/DungeonRooms.h"

#include "content/Shapes.h"
#include "content/Traps.h"
#include "level/DisableMeshRenderers.h"
#include "level/DungeonExit.h"
#include "level/FloorManager.h"
#include "level/GameLayers.h"
#include "level/RandomWall.h"
#include "level/RoomManager.h"
#include "level/TileType.h"
#include "platform/core/World.h"
#include "platform/geometry/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"

namespace content {
using namespace platform;
using game::Layer;

namespace {
constexpr float kHalf = kDungeonRoomSize * 0.5f;
constexpr float kWallHeight = 4.f;
constexpr float kWall = 0.4f;  // thickness; neighbours' walls stand back to back
// The wall's outer face lies on the room's edge: kHalf is 6, so the centre is at 5.8 and the wall
// runs from 5.6 to 6. The next room's wall begins at that same edge.
constexpr float kWallZ = kHalf - kWall * 0.5f;  // wall centre, in the side's frame
constexpr float kInnerFace = kHalf - kWall;
constexpr float kDoor = 2.4f;  // doorway width
// What a side has left beside the doorway, halved: (12 - 2.4) / 2 = 4.8 for each piece.
constexpr float kDoorPiece = (kDungeonRoomSize - kDoor) * 0.5f;
constexpr float kSlab = 0.2f;  // floor tile thickness, its top at the room origin's height
constexpr float kTorchHeight = 2.4f;
// Half of 11 is 5.5, so the volume ends just inside the walls' inner faces at 5.6 and leaves a gap
// of 1 to the neighbouring room's volume. Volumes that overlapped would put one point in two
// rooms.
const Vec3 kVolumeSize{kDungeonRoomSize - 1.f, 3.6f, kDungeonRoomSize - 1.f};
// The exit's posts stand 1.2 either side of its middle and reach 1.375 out.
constexpr float kExitVolumeWidth = 3.4f;
constexpr float kVolumeHeight = 2.f;  // where the door rays cross it

// A box placed in its parent's frame; solid ones get a collider.
enum class Solid { No, Yes };
// The centre is the middle of the box, and mesh and collider share one size, so what is seen is
// what blocks. The layer is set on the box itself and is Default unless given, whatever the parent
// has, so a box under a twin must be passed NavMeshTwin again.
Entity& LocalBox(World& w, const std::string& name, Entity& parent, Vec3 centre, Vec3 size,
                 std::shared_ptr<Material> material, Solid solid, Layer layer = Layer::Default) {
  Entity& e = w.CreateEntity(name, &parent);
  e.SetLocalPosition(centre);
  e.SetLayer(LayerIndex(layer));
  e.Add<MeshRenderer>(Mesh::Box(size), std::move(material));
  if (solid == Solid::Yes) e.Add<BoxCollider>(size);
  return e;
}

Entity& Group(World& w, const std::string& name, Entity& parent, Vec3 at = Vec3(0.f), float yaw = 0.f) {
  Entity& e = w.CreateEntity(name, &parent);
  e.SetLocalPosition(at);
  e.SetLocalRotation(Euler(0.f, yaw, 0.f));
  return e;
}

// An unseen twin for the navigation build, in the frame of `parent`.
Entity& Twin(World& w, const std::string& name, Entity& parent) {
  // This root has no mesh; callers hang boxes below it with Solid::No and a null material, so a
  // twin adds nothing to collide with.
  Entity& e = w.CreateEntity(name, &parent);
  e.SetLayer(LayerIndex(Layer::NavMeshTwin));
  e.Add<game::DisableMeshRenderers>();
  return e;
}

struct SideInfo {
  const char* name;
  float yaw;  // turns the side's frame so that its +Z points out of the room
};
// The order is a contract: the index picks the entry of DungeonRoomSpec::torch and the assign call
// in BuildDungeonRoom. A yaw of 90 turns +Z to +X, which is east, and 270 turns it to -X.
constexpr SideInfo kSides[] = {{"North", 0.f}, {"South", 180.f}, {"East", 90.f}, {"West", 270.f}};

struct SidePieces {
  Ref<Entity> wall, door, wallTwin, doorTwin;
};

// All pieces are placed as if this were the north side, and the turned frame carries them round.
// Wall, door and the two twins hang from the frame and not from one another, so each can be
// switched alone.
SidePieces BuildSide(World& w, Entity& room, const SideInfo& side, bool torch, const DungeonMaterials& m) {
  const std::string n = side.name;
  Entity& frame = Group(w, n + " Side", room, Vec3(0.f), side.yaw);
  const Vec3 mid(0.f, kWallHeight * 0.5f, kWallZ);
  const Vec3 full(kDungeonRoomSize, kWallHeight, kWall);

  // The wall and its variants; RandomWall shows one.
  Entity& wall = Group(w, n + "Wall", frame);
  auto& random = wall.Add<game::RandomWall>();
  Entity& plain = Group(w, "Plain Wall", wall);
  LocalBox(w, "Wall", plain, mid, full, m.wall, Solid::Yes);
  Entity& pillared = Group(w, "Pillared Wall", wall);
  LocalBox(w, "Wall", pillared, mid, full, m.wall, Solid::Yes);
  for (float x : {-3.5f, 3.5f})
    LocalBox(w, "Pillar", pillared, {x, kWallHeight * 0.5f, kInnerFace - 0.25f}, {0.6f, kWallHeight, 0.5f}, m.wallTrim,
             Solid::Yes);
  Entity& banded = Group(w, "Banded Wall", wall);
  LocalBox(w, "Wall", banded, mid, full, m.wall, Solid::Yes);
  // The bands stand out 0.1 from the wall without a collider, so the wall's own face stops a body.
  // The pillars, 0.5 deep, do block.
  LocalBox(w, "Band", banded, {0.f, 1.2f, kInnerFace - 0.05f}, {kDungeonRoomSize - 0.8f, 0.35f, 0.1f}, m.wallTrim,
           Solid::No);
  LocalBox(w, "Band", banded, {0.f, 3.2f, kInnerFace - 0.05f}, {kDungeonRoomSize - 0.8f, 0.2f, 0.1f}, m.wallTrim,
           Solid::No);
  // Only the variants go in the list. The torch mount hangs from the wall itself, so it stays
  // whichever variant is shown and goes when the wall is switched off.
  for (Entity* v : {&plain, &pillared, &banded}) random.Walls.emplace_back(*v);
  if (torch) {
    // Facing into the room: the mount's +Z is the side frame's -Z.
    Entity& mount = Group(w, "Torch Mount", wall, {0.f, kTorchHeight, kInnerFace}, 180.f);
    BuildWallTorch(w, mount);
  }

  // The doorway: two wall pieces, a lintel and a frame.
  Entity& door = Group(w, n + "Door", frame);
  // The middle of a wall piece: (2.4 + 4.8) / 2 = 3.6, so it runs from 1.2, the doorway's edge, to
  // 6, the room's corner. The door twin uses the same value, which keeps its gap equal to the real
  // one.
  const float pieceX = (kDoor + kDoorPiece) * 0.5f;
  for (float s : {-1.f, 1.f}) {
    LocalBox(w, "Wall", door, {s * pieceX, kWallHeight * 0.5f, kWallZ}, {kDoorPiece, kWallHeight, kWall}, m.wall,
             Solid::Yes);
    // Posts run from 1.2 to 1.4 across, outside the opening, so they don't narrow the doorway.
    LocalBox(w, "Door Post", door, {s * (kDoor * 0.5f + 0.1f), 1.6f, kInnerFace - 0.06f}, {0.2f, 3.2f, 0.12f},
             m.wallTrim, Solid::No);
  }
  // Fills the height from 3.2 to 4 above the posts. The door twin has no such piece, so its
  // opening is clear to the top.
  LocalBox(w, "Lintel", door, {0.f, kWallHeight - 0.4f, kWallZ}, {kDoor, 0.8f, kWall}, m.wall, Solid::Yes);
  // A side starts closed: wall and wall twin on, door and door twin off. Opening it means
  // switching all four, or navigation and the visible room would disagree.
  door.SetActive(false);

  Entity& wallTwin = Twin(w, n + "WallNavMesh", frame);
  LocalBox(w, "Twin", wallTwin, mid, full, nullptr, Solid::No, Layer::NavMeshTwin);
  Entity& doorTwin = Twin(w, n + "DoorNavMesh", frame);
  for (float s : {-1.f, 1.f})
    LocalBox(w, "Twin", doorTwin, {s * pieceX, kWallHeight * 0.5f, kWallZ}, {kDoorPiece, kWallHeight, kWall}, nullptr,
             Solid::No, Layer::NavMeshTwin);
  doorTwin.SetActive(false);
  return {Ref<Entity>(wall), Ref<Entity>(door), Ref<Entity>(wallTwin), Ref<Entity>(doorTwin)};
}

// One floor tile: two normal variants and two trap variants, each a solid slab whose top
// is the tile's origin, with a mark that shows how it is turned.
Entity& BuildTile(World& w, Entity& room, int k, const DungeonMaterials& m) {
  const int row = k / 3, column = k % 3;
  // Tile 0 is the south-west square and numbers run east, then north: k = 5 gives row 1, column 2,
  // so x = 4 and z = 0.
  const Vec3 at(kDungeonTileSize * static_cast<float>(column - 1), 0.f, kDungeonTileSize * static_cast<float>(row - 1));
  Entity& tile = Group(w, "Tile " + std::to_string(k), room, at);
  auto& type = tile.Add<game::TileType>();
  const Vec3 slab(kDungeonTileSize, kSlab, kDungeonTileSize);
  const Vec3 slabAt(0.f, -kSlab * 0.5f, 0.f);
  auto variant = [&](const std::string& name, std::shared_ptr<Material> material) -> Entity& {
    Entity& v = Group(w, name, tile);
    LocalBox(w, "Slab", v, slabAt, slab, std::move(material), Solid::Yes);
    // Switched off before marks or a trap are added, so a trap is built below an inactive parent.
    v.SetActive(false);
    return v;
  };

  Entity& flags = variant("Flagstones", m.flagstone);
  LocalBox(w, "Stone", flags, {-1.f, 0.02f, -1.f}, {1.2f, 0.04f, 1.2f}, m.flagstoneDark, Solid::No);
  LocalBox(w, "Stone", flags, {0.9f, 0.02f, 1.1f}, {0.8f, 0.04f, 0.6f}, m.flagstoneDark, Solid::No);
  Entity& cracked = variant("Cracked Flagstones", m.flagstoneDark);
  LocalBox(w, "Crack", cracked, {0.3f, 0.015f, 0.8f}, {3.f, 0.03f, 0.12f}, m.crack, Solid::No);
  LocalBox(w, "Crack", cracked, {-1.1f, 0.015f, -0.2f}, {0.12f, 0.03f, 1.8f}, m.crack, Solid::No);
  flags.SetActive(true);  // as the floor lies before any set-up

  Entity& spikes = variant("Spike Trap", m.trapRim);
  LocalBox(w, "Plate", spikes, {0.f, 0.02f, 0.f}, {2.8f, 0.04f, 2.8f}, m.trapPlate, Solid::No);
  LocalBox(w, "Notch", spikes, {0.f, 0.03f, 1.6f}, {0.6f, 0.04f, 0.3f}, m.crack, Solid::No);
  BuildSpikeTrap(w, Group(w, "Spike Trap Mount", spikes));
  Entity& blades = variant("Blade Trap", m.trapRim);
  LocalBox(w, "Slot", blades, {0.f, 0.02f, 0.f}, {3.4f, 0.04f, 0.7f}, m.trapPlate, Solid::No);
  LocalBox(w, "Notch", blades, {1.6f, 0.03f, 0.8f}, {0.3f, 0.04f, 0.6f}, m.crack, Solid::No);
  BuildBladeTrap(w, Group(w, "Blade Trap Mount", blades));

  type.NormalTile = {Ref<Entity>(flags), Ref<Entity>(cracked)};
  type.TrapTile = {Ref<Entity>(spikes), Ref<Entity>(blades)};
  return tile;
}
}  // namespace

// One set serves a whole dungeon, so a change to a material shows on every box that uses it.
// BuildDungeon's set is a local; shared ownership lets the materials outlast it.
DungeonMaterials::DungeonMaterials()
    : wall(MakeMaterial("Dungeon Wall", Color(0.6f, 0.58f, 0.55f, 1.f))),
      wallTrim(MakeMaterial("Wall Trim", Color(0.36f, 0.33f, 0.3f, 1.f))),
      flagstone(MakeMaterial("Flagstone", Color(0.42f, 0.4f, 0.36f, 1.f))),
      flagstoneDark(MakeMaterial("Dark Flagstone", Color(0.3f, 0.29f, 0.27f, 1.f))),
      crack(MakeMaterial("Crack", Color(0.08f, 0.07f, 0.06f, 1.f))),
      trapPlate(MakeMaterial("Trap Plate", Color(0.45f, 0.16f, 0.08f, 1.f))),
      trapRim(MakeMaterial("Trap Rim", Color(0.28f, 0.25f, 0.24f, 1.f))),
      exitGlow(MakeMaterial("Exit Glow", Color(0.25f, 1.f, 0.45f, 1.f))),
      exitStone(MakeMaterial("Exit Stone", Color(0.5f, 0.5f, 0.55f, 1.f))) {
  wall->tintProperty = "_WallColor";
  exitGlow->unlit = true;
  exitGlow->emission = Color(0.2f, 0.9f, 0.4f, 1.f);
}

Entity& BuildDungeonRoom(World& w, const DungeonRoomSpec& spec, const DungeonMaterials& m) {
  Entity& room = w.CreateEntity(spec.name);
  room.SetPosition(spec.centre);
  auto& manager = room.Add<game::RoomManager>();
  auto& floor = room.Add<game::FloorManager>();
  manager.MaxZombiesAllowed = spec.maxZombies;
  manager.Volumes = LayerMaskOf(Layer::RoomVolume);

  Entity& volume = Group(w, "Room Volume", room, {0.f, kVolumeHeight, 0.f});
  volume.SetLayer(LayerIndex(Layer::RoomVolume));
  volume.Add<BoxCollider>(kVolumeSize).SetTrigger(true);
  manager.ourOwnVolume = Ref<Entity>(volume);

  SidePieces pieces[4];
  // The same index s selects the side and its torch flag, and the assign calls below rely on it
  // too.
  for (int s = 0; s < 4; ++s) pieces[s] = BuildSide(w, room, kSides[s], spec.torch[s], m);
  auto assign = [](const SidePieces& p, Ref<Entity>& wall, Ref<Entity>& door, Ref<Entity>& wallTwin,
                   Ref<Entity>& doorTwin) {
    wall = p.wall;
    door = p.door;
    wallTwin = p.wallTwin;
    doorTwin = p.doorTwin;
  };
  assign(pieces[0], manager.NorthWall, manager.NorthDoor, manager.NorthWallNavMesh, manager.NorthDoorNavMesh);
  assign(pieces[1], manager.SouthWall, manager.SouthDoor, manager.SouthWallNavMesh, manager.SouthDoorNavMesh);
  assign(pieces[2], manager.EastWall, manager.EastDoor, manager.EastWallNavMesh, manager.EastDoorNavMesh);
  assign(pieces[3], manager.WestWall, manager.WestDoor, manager.WestWallNavMesh, manager.WestDoorNavMesh);

  floor.LowRow = spec.lowRow;
  floor.MidRow = spec.midRow;
  floor.TopRow = spec.topRow;
  // Tile and twin are appended in the same pass, so entry k of both lists is the same square. The
  // twin copies the tile's position and is a plain full slab, whichever variant the tile later
  // shows.
  for (int k = 0; k < 9; ++k) {
    Entity& tile = BuildTile(w, room, k, m);
    floor.FloorTiles.emplace_back(tile);
    Entity& twin = Twin(w, "Tile " + std::to_string(k) + " NavMesh", room);
    twin.SetLocalPosition(tile.LocalPosition());
    LocalBox(w, "Twin", twin, {0.f, -kSlab * 0.5f, 0.f}, {kDungeonTileSize, kSlab, kDungeonTileSize}, nullptr,
             Solid::No, Layer::NavMeshTwin);
    floor.FloorTilesNavMesh.emplace_back(twin);
  }

  // At 3.4 the lamp hangs below the wall tops, and its range of 14 reaches past the corners, about
  // 8.5 away across the floor.
  Entity& lamp = Group(w, "Lamp", room, {0.f, kWallHeight - 0.6f, 0.f});
  auto& light = lamp.Add<Light>();
  light.type = Light::Type::Point;
  light.color = Color(1.f, 0.85f, 0.6f, 1.f);
  light.intensity = 1.4f;
  light.range = 14.f;
  return room;
}

Entity& BuildDungeonExit(World& w, Vec3 floor, const DungeonMaterials& m, float yaw) {
  Entity& exit = w.CreateEntity("Exit");
  exit.SetPosition(floor);
  exit.SetRotation(Euler(0.f, yaw, 0.f));
  for (float x : {-1.2f, 1.2f})
    LocalBox(w, "Exit Post", exit, {x, 1.5f, 0.f}, {0.35f, 3.f, 0.35f}, m.exitStone, Solid::Yes);
  // Rests on the posts, which end at 3, and its 2.75 is twice their outer reach of 1.375. The glow
  // below it fills the 2.05 between the posts (2.4 - 0.35) and isn't solid, so a body can walk
  // through.
  LocalBox(w, "Exit Lintel", exit, {0.f, 3.15f, 0.f}, {2.75f, 0.3f, 0.4f}, m.exitStone, Solid::Yes);
  LocalBox(w, "Exit Glow", exit, {0.f, 1.5f, 0.f}, {2.05f, 2.9f, 0.06f}, m.exitGlow, Solid::No);
  // Wider than the frame, so a player who comes at it from the side and meets a post is
  // inside too.
  Entity& volume = Group(w, "Exit Volume", exit, {0.f, 1.25f, 0.f});
  // Reaches 1.7 to each side, 0.325 past the posts, and 1 in front and behind. The trigger and
  // DungeonExit share this entity.
  volume.Add<BoxCollider>(Vec3(kExitVolumeWidth, 2.5f, 2.f)).SetTrigger(true);
  volume.Add<game::DungeonExit>();
  Entity& glow = Group(w, "Exit Light", exit, {0.f, 2.f, 0.f});
  auto& light = glow.Add<Light>();
  light.type = Light::Type::Point;
  light.color = Color(0.3f, 1.f, 0.5f, 1.f);
  light.intensity = 1.6f;
  light.range = 6.f;
  return exit;
}

}  // namespace content
