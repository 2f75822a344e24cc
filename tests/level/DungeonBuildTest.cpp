// The dungeon build on the real physics and navigation: door scans by ray against room
// volumes, floor codes and tile variants, the order of the random draws, the placement of
// enemies, the nav-mesh twins, and agents walking through the doorways it opened.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/DungeonRooms.h"
#include "enemies/Enemy.h"
#include "level/DisableMeshRenderers.h"
#include "level/DungeonManager.h"
#include "level/FloorManager.h"
#include "level/GameLayers.h"
#include "level/RandomWall.h"
#include "level/RoomManager.h"
#include "level/TileType.h"
#include "platform/core/TestWorld.h"
#include "platform/core/World.h"
#include "platform/geometry/MeshRenderer.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavSurface.h"
#include "platform/physics/BoxCollider.h"
#include "tests/common/Fixtures.h"
#include "tests/enemies/EnemyScene.h"
#include "content/EnemyTemplates.h"
#include "content/LayerMatrix.h"
#include "level/PlayerSpawn.h"

using namespace platform;
using game::DisableMeshRenderers;
using game::DungeonManager;
using game::Enemy;
using game::FloorManager;
using game::Layer;
using game::RoomManager;
using game::TileType;

namespace {

constexpr float kRoomStep = 12.f;  // fixture rooms stand this far apart, like the game's
// With rooms 12 apart, half of this width puts a neighbour's near face 12 - 5 = 7 from the room's
// centre, within the scan's reach of 8.
const Vec3 kVolumeSize{10.f, 3.6f, 10.f};

// The sixteen pieces of a fixture room, side by side: wall, doorway, wall twin, doorway twin.
enum Piece { kWall, kDoor, kWallTwin, kDoorTwin };
// These values are used as indices. kSideNames, the rows of Room::Slot, the flags in Room::Found
// and the `expected` arrays in the door tests all keep this order.
enum SideIndex { kNorth, kSouth, kEast, kWest };
const char* const kSideNames[] = {"North", "South", "East", "West"};

// Handles to one fixture room. It owns nothing: the pointers lead to entities and components of
// the World it was made in, so it must not be used after that World is gone.
struct Room {
  Entity* root = nullptr;
  RoomManager* manager = nullptr;
  FloorManager* floor = nullptr;
  Entity* volume = nullptr;
  Entity* pieces[4][4] = {};
  std::vector<TileType*> tiles;
  std::vector<Entity*> tileTwins;

  // Gives access to the manager's own reference for one piece, so a caller can set it or clear it.
  // The columns follow Piece; a change to either order would silently swap walls and doorways.
  Ref<Entity>& Slot(int side, int piece) {
    RoomManager& m = *manager;
    Ref<Entity>* slots[4][4] = {
        {&m.NorthWall, &m.NorthDoor, &m.NorthWallNavMesh, &m.NorthDoorNavMesh},
        {&m.SouthWall, &m.SouthDoor, &m.SouthWallNavMesh, &m.SouthDoorNavMesh},
        {&m.EastWall, &m.EastDoor, &m.EastWallNavMesh, &m.EastDoorNavMesh},
        {&m.WestWall, &m.WestDoor, &m.WestWallNavMesh, &m.WestDoorNavMesh},
    };
    return *slots[side][piece];
  }
  // Reads the flags that the door scan sets, by side index.
  bool Found(int side) const {
    const bool flags[] = {manager->northDoorExists, manager->southDoorExists, manager->eastDoorExists,
                          manager->westDoorExists};
    return flags[side];
  }
};

Entity& VolumeAt(World& w, Vec3 centre, Layer layer = Layer::RoomVolume) {
  Entity& v = w.CreateEntity("Volume");
  // Raised by 2, the 3.6 high box covers heights 0.2 to 3.8 above the room's origin.
  v.SetPosition(centre + Vec3(0.f, 2.f, 0.f));
  v.SetLayer(LayerIndex(layer));
  v.Add<BoxCollider>(kVolumeSize).SetTrigger(true);
  return v;
}

// A twin: a marker with a floor-sized renderer (seen only by the navigation build).
Entity& TwinSlab(World& w, const std::string& name, Entity& parent, Vec3 at) {
  Entity& e = w.CreateEntity(name, &parent);
  e.SetPosition(at);
  e.SetLayer(LayerIndex(Layer::NavMeshTwin));
  e.Add<DisableMeshRenderers>();
  e.Add<MeshRenderer>(Mesh::Box(Vec3(4.f, 0.2f, 4.f)), nullptr);
  return e;
}

// How many variants a tile gets. Without tiles a room's floor makes no random draws, which keeps
// the tests on enemy counts simple.
struct TileSpec {
  int normals = 2;
  int traps = 2;
  bool withTiles = true;
};

// A room with every piece set, the walls and wall twins on, the doorways off; nine tiles
// of `tiles.normals` normal and `tiles.traps` trap variants, each with a twin.
Room MakeRoom(World& w, Vec3 origin, TileSpec tiles = {}) {
  Room r;
  r.root = &w.CreateEntity("Room");
  r.root->SetPosition(origin);
  r.manager = &r.root->Add<RoomManager>();
  r.floor = &r.root->Add<FloorManager>();
  // The scan's rays look at this layer alone, which is why a neighbour on another layer opens
  // nothing.
  r.manager->Volumes = LayerMaskOf(Layer::RoomVolume);
  r.volume = &VolumeAt(w, origin);
  r.volume->SetParent(r.root);
  // The room has to know its own volume, because the scan starts inside it and must not take it
  // for a neighbour.
  r.manager->ourOwnVolume = Ref<Entity>(*r.volume);
  for (int s = 0; s < 4; ++s) {
    const char* pieceNames[] = {"Wall", "Door", "WallNavMesh", "DoorNavMesh"};
    for (int p = 0; p < 4; ++p) {
      Entity& e = w.CreateEntity(std::string(kSideNames[s]) + pieceNames[p], r.root);
      e.SetActive(p == kWall || p == kWallTwin);
      // The entity is kept here as well as in the manager's slot, so a test can clear the slot and
      // still look at the piece.
      r.pieces[s][p] = &e;
      r.Slot(s, p) = Ref<Entity>(e);
    }
  }
  if (!tiles.withTiles) return r;
  for (int k = 0; k < 9; ++k) {
    // Tile k stands in column k % 3 and row k / 3, 4 units apart around the centre. Tile 5 is
    // column 2, row 1, at (4, 0); tile 7 is column 1, row 2, at (0, 4) in x and z.
    const Vec3 at = origin + Vec3(4.f * static_cast<float>(k % 3 - 1), 0.f, 4.f * static_cast<float>(k / 3 - 1));
    Entity& tile = w.CreateEntity("Tile " + std::to_string(k), r.root);
    tile.SetPosition(at);
    auto& type = tile.Add<TileType>();
    for (int i = 0; i < tiles.normals; ++i) type.NormalTile.emplace_back(w.CreateEntity("Normal", &tile));
    for (int i = 0; i < tiles.traps; ++i) type.TrapTile.emplace_back(w.CreateEntity("Trap", &tile));
    r.tiles.push_back(&type);
    r.floor->FloorTiles.emplace_back(tile);
    // Lowered by half its 0.2 thickness, the slab has its top at the room's floor height.
    Entity& twin = TwinSlab(w, "Tile Twin", *r.root, at - Vec3(0.f, 0.1f, 0.f));
    r.tileTwins.push_back(&twin);
    // Tiles and twins are added in step, so index k means the same place in both lists.
    r.floor->FloorTilesNavMesh.emplace_back(twin);
  }
  return r;
}

// Which variant a tile shows: 'n' normal, 't' trap, '-' none; -1 index for none.
struct Shown {
  char kind = '-';
  int index = -1;
  int count = 0;  // variants on
};
// Looks through the normal variants and then the traps. If several are on, `kind` and `index`
// describe the last one found and `count` gives it away: Normal 0 and Trap 1 both on give {'t', 1,
// 2}. Tests that need exactly one variant therefore check `count` too.
Shown ShownOf(const TileType& t) {
  Shown s;
  for (size_t i = 0; i < t.NormalTile.size(); ++i)
    if (t.NormalTile[i]->ActiveSelf()) s = {'n', static_cast<int>(i), s.count + 1};
  for (size_t i = 0; i < t.TrapTile.size(); ++i)
    if (t.TrapTile[i]->ActiveSelf()) s = {'t', static_cast<int>(i), s.count + 1};
  return s;
}

// Heading about +Y in whole degrees, 0 to 359.
int Yaw(Quat q) {
  // Heading 0 is +Z and 90 is +X, hence atan2(x, z) and not the usual order. The double modulo
  // lifts negative angles: -90 becomes 270.
  const Vec3 f = q * kForward;
  int deg = static_cast<int>(std::lround(std::atan2(f.x, f.z) * 180.0 / 3.14159265358979));
  return ((deg % 360) + 360) % 360;
}

// The two enemy templates: each copy is a bare enemy named after its template.
Template EnemyTemplate(const std::string& name) {
  // The name is captured by value because the function runs later, when a copy is placed. It is
  // also what the tests use to pick placed enemies out of the world.
  return Template(name, [name](Entity& root) {
    root.SetName(name);
    root.Add<Enemy>();
  });
}

// An empty level with a dungeon manager but no rooms yet. Tests add rooms first and call Start
// afterwards, since rooms are collected in that step. Tests that loop over cases build their own
// TestWorld instead, so that entities and random draws of one case cannot reach the next.
struct Level : ::testing::Test {
  TestWorld tw;
  World& w = tw.world;
  DungeonManager* dm = nullptr;
  Quat managerRotation = Euler(0.f, 30.f, 0.f);

  void SetUp() override {
    fixtures::EmptyLevel(w);
    Entity& manager = w.CreateEntity("Dungeon Manager");
    manager.SetRotation(managerRotation);
    dm = &manager.Add<DungeonManager>();
    dm->ZombiePrefab = {EnemyTemplate("Enemy A"), EnemyTemplate("Enemy B")};
    dm->Obstables = LayerMaskOf(Layer::Default);
    // The mesh is built from twins alone; visible floors and walls on other layers do not count.
    manager.Add<NavSurface>().layers = LayerMaskOf(Layer::NavMeshTwin);
  }
  // The manager's start step collects the rooms.
  void Start() { tw.RunFrame(); }
  std::vector<Entity*> Placed() const {
    std::vector<Entity*> out;
    // Goes by name, so an enemy made by hand, like "Early Enemy", is left out.
    for (const auto& e : w.Entities())
      if (!e->IsPendingDestroy() && (e->Name() == "Enemy A" || e->Name() == "Enemy B")) out.push_back(e.get());
    return out;
  }
  // The next value of the world's generator equals that of a replay: both made the same draws.
  void ExpectInStep(Random& replay) { EXPECT_EQ(w.Rand().Int(0, 1 << 30), replay.Int(0, 1 << 30)); }
};

}  // namespace

TEST_F(Level, AnEmptyRoomListBuildsNothingDrawsNothingAndKeepsTheEnemyList) {
  // A loose twin that a build would find and hide; its renderer staying on shows that the search
  // was not made.
  Entity& floorTwin = TwinSlab(w, "Loose Twin", w.CreateEntity("Holder"), {0.f, -0.1f, 0.f});
  w.CreateEntity("Early Enemy").Add<Enemy>();
  Start();
  ASSERT_TRUE(dm->Rooms().empty());
  // Pausing fills the enemy list, so there is something for an empty build to leave alone.
  dm->PauseEnemies(true);
  ASSERT_EQ(dm->ListedEnemies().size(), 1u);
  // The world's generator and the replay start from one seed, so a single extra draw in the build
  // would put them out of step.
  w.Rand().Seed(5);
  Random replay(5);
  dm->MakeSimpleDungeon();
  EXPECT_FALSE(w.Service<NavMesh>().HasMesh());
  EXPECT_TRUE(floorTwin.Get<MeshRenderer>()->Enabled());
  EXPECT_EQ(dm->ZombieCount, 0);
  EXPECT_TRUE(Placed().empty());
  EXPECT_EQ(dm->ListedEnemies().size(), 1u);
  ExpectInStep(replay);
}

TEST_F(Level, TheDoorScanOpensASideWhereARayFindsARoomVolumeWithinEight) {
  struct Case {
    const char* what;
    std::vector<Vec3> neighbours;  // room volumes, relative to the room
    Layer layer = Layer::RoomVolume;
    float roomYaw = 0.f;
    std::array<bool, 4> expected;  // north, south, east, west
  };
  // What counts is the near face, 5 closer than the centre given here: 12.9 gives 7.9 and opens,
  // 13.5 gives 8.5 and does not. In the last row the room is turned by 90 degrees, yet a neighbour
  // at world +X is still found by the east side.
  const Case cases[] = {
      {"north", {{0, 0, kRoomStep}}, Layer::RoomVolume, 0.f, {true, false, false, false}},
      {"south", {{0, 0, -kRoomStep}}, Layer::RoomVolume, 0.f, {false, true, false, false}},
      {"east", {{kRoomStep, 0, 0}}, Layer::RoomVolume, 0.f, {false, false, true, false}},
      {"west", {{-kRoomStep, 0, 0}}, Layer::RoomVolume, 0.f, {false, false, false, true}},
      {"all four", {{0, 0, kRoomStep}, {0, 0, -kRoomStep}, {kRoomStep, 0, 0}, {-kRoomStep, 0, 0}},
       Layer::RoomVolume, 0.f, {true, true, true, true}},
      // The near face 8.5 out: just beyond the rays.
      {"too far", {{0, 0, 13.5f}}, Layer::RoomVolume, 0.f, {false, false, false, false}},
      {"7.9 out", {{0, 0, 12.9f}}, Layer::RoomVolume, 0.f, {true, false, false, false}},
      {"not a room volume", {{0, 0, kRoomStep}}, Layer::Default, 0.f, {false, false, false, false}},
      {"world axes for a turned room", {{kRoomStep, 0, 0}}, Layer::RoomVolume, 90.f, {false, false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld t;
    fixtures::EmptyLevel(t.world);
    // The room stands away from the world's origin, so rays that started at zero would find the
    // wrong sides.
    Room room = MakeRoom(t.world, {5.f, 0.f, 5.f}, {.withTiles = false});
    room.root->SetRotation(Euler(0.f, c.roomYaw, 0.f));
    for (Vec3 n : c.neighbours) VolumeAt(t.world, Vec3(5.f, 0.f, 5.f) + n, c.layer);
    // Called directly, with no frame since the volumes were made, so the rays have to find
    // colliders that were placed just now.
    room.manager->DetermineDoorLocations();
    for (int s = 0; s < 4; ++s) {
      SCOPED_TRACE(kSideNames[s]);
      const bool open = c.expected[static_cast<size_t>(s)];
      EXPECT_EQ(room.Found(s), open);
      // An open side swaps all four pieces together. If a twin disagreed with its visible piece,
      // the mesh would have a wall in a doorway or a way through a wall.
      EXPECT_EQ(room.pieces[s][kWall]->ActiveSelf(), !open);
      EXPECT_EQ(room.pieces[s][kDoor]->ActiveSelf(), open);
      EXPECT_EQ(room.pieces[s][kWallTwin]->ActiveSelf(), !open);
      EXPECT_EQ(room.pieces[s][kDoorTwin]->ActiveSelf(), open);
    }
    EXPECT_TRUE(room.volume->ActiveSelf()) << "the room's own volume is back on";
    // One frame lets pending removals finish; after it nothing named "Door Probe" may be left.
    t.RunFrame();
    EXPECT_EQ(t.world.FindByName("Door Probe"), nullptr);
  }
}

TEST_F(Level, HasDoorFlagsFoundFlagsAndUnsetPiecesInTheDoorScan) {
  // The north side has a neighbour; the cases change the flags and the editor's states.
  struct Case {
    const char* what;
    bool hasNorthDoor;
    bool presetWest;          // westDoorExists already true, no neighbour there
    bool wallOn, wallTwinOn;  // the north wall's and wall twin's state in the editor
    bool unsetNorthWall;      // the north wall and wall twin left unset
    bool wall, door, wallTwin, doorTwin;  // north pieces afterwards
  };
  // A found neighbour turns the doorway and its twin on in all rows. `hasNorthDoor` decides about
  // the wall pieces: when true they go off, when false they keep the editor's state, each by
  // itself, as the mixed row shows. An unset wall is passed over, so it stays on while the doorway
  // still opens.
  const Case cases[] = {
      {"has door", true, false, true, true, false, false, true, false, true},
      {"no door, editor on", false, false, true, true, false, true, true, true, true},
      {"no door, editor off", false, false, false, false, false, false, true, false, true},
      {"no door, mixed", false, false, false, true, false, false, true, true, true},
      {"unset wall", true, false, true, true, true, true, true, true, true},
      {"preset found flag", true, true, true, true, false, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld t;
    fixtures::EmptyLevel(t.world);
    Room room = MakeRoom(t.world, {0.f, 0.f, 0.f}, {.withTiles = false});
    VolumeAt(t.world, {0.f, 0.f, kRoomStep});
    room.manager->hasNorthDoor = c.hasNorthDoor;
    room.manager->westDoorExists = c.presetWest;
    room.pieces[kNorth][kWall]->SetActive(c.wallOn);
    room.pieces[kNorth][kWallTwin]->SetActive(c.wallTwinOn);
    if (c.unsetNorthWall) {
      // Clearing the slots leaves the entities in place; they are read through `pieces` below.
      room.Slot(kNorth, kWall) = Ref<Entity>();
      room.Slot(kNorth, kWallTwin) = Ref<Entity>();
    }
    room.manager->DetermineDoorLocations();
    EXPECT_TRUE(room.manager->northDoorExists);
    EXPECT_EQ(room.pieces[kNorth][kWall]->ActiveSelf(), c.wall);
    EXPECT_EQ(room.pieces[kNorth][kDoor]->ActiveSelf(), c.door);
    EXPECT_EQ(room.pieces[kNorth][kWallTwin]->ActiveSelf(), c.wallTwin);
    EXPECT_EQ(room.pieces[kNorth][kDoorTwin]->ActiveSelf(), c.doorTwin);
    // The scan sets found flags but does not reset them, so a flag that was already true opens its
    // side with no neighbour there.
    EXPECT_EQ(room.manager->westDoorExists, c.presetWest) << "never cleared";
    EXPECT_EQ(room.pieces[kWest][kDoor]->ActiveSelf(), c.presetWest);
    EXPECT_EQ(room.pieces[kWest][kWall]->ActiveSelf(), !c.presetWest);
    EXPECT_FALSE(room.pieces[kSouth][kDoor]->ActiveSelf());
  }
}

TEST_F(Level, CellCodesMakeNormalTilesTrapsAndHolesWithinAMillionth) {
  struct Case {
    const char* what;
    float code;
    char kind;  // 'n', 't' or '-' (a hole)
  };
  // The comparison allows a relative error of about a millionth. 128 * 4e-7 is some 0.00005 off
  // and still a trap; 128 * 3e-6 is some 0.0004 off and not. A value that matches neither 128 nor
  // 255 falls back to normal, even 1 or -255.
  const Case cases[] = {
      {"0", 0.f, 'n'},
      {"128", 128.f, 't'},
      {"255", 255.f, '-'},
      {"1", 1.f, 'n'},
      {"127.99", 127.99f, 'n'},
      {"just above 128", 128.f * (1.f + 4e-7f), 't'},
      {"above 128 by more", 128.f * (1.f + 3e-6f), 'n'},
      {"just below 255", 255.f * (1.f - 4e-7f), '-'},
      {"just above 255", 255.f * (1.f + 4e-7f), '-'},
      {"above 255 by more", 255.f * (1.f + 3e-6f), 'n'},
      {"-255", -255.f, 'n'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld t;
    fixtures::EmptyLevel(t.world);
    Room room = MakeRoom(t.world, {0.f, 0.f, 0.f});
    // The code goes into row 1, column 2: tile 5. Its neighbours stay normal.
    room.floor->MidRow = Vec3(0.f, 0.f, c.code);
    room.floor->SetupFloor();
    // Cell takes row and column: row 1, column 2 is tile 1 * 3 + 2 = 5, the z of MidRow.
    EXPECT_EQ(room.floor->Cell(1, 2), c.code);
    for (int k = 0; k < 9; ++k) {
      SCOPED_TRACE(k);
      const Shown s = ShownOf(*room.tiles[static_cast<size_t>(k)]);
      const char kind = k == 5 ? c.kind : 'n';
      EXPECT_EQ(s.kind, kind);
      // A hole has all of its variants off, and other tiles show exactly one.
      EXPECT_EQ(s.count, kind == '-' ? 0 : 1);
      EXPECT_TRUE(room.tiles[static_cast<size_t>(k)]->entity().ActiveSelf()) << "the tile object stays";
      EXPECT_EQ(room.tileTwins[static_cast<size_t>(k)]->ActiveSelf(), kind != '-') << "only a hole's twin goes";
    }
  }
}

TEST_F(Level, TheLowRowZeroTrapHoleLaysTilesZeroToTwo) {
  Room room = MakeRoom(w, {0.f, 0.f, 0.f});
  room.tileTwins[1]->SetActive(false);  // a twin that is off stays off; only holes switch
  // LowRow's x, y and z go to tiles 0, 1 and 2, and TopRow's to 6, 7 and 8. MidRow keeps its
  // default, which lays normal tiles.
  room.floor->LowRow = Vec3(0.f, 128.f, 255.f);
  room.floor->TopRow = Vec3(255.f, 0.f, 0.f);
  room.floor->SetupFloor();
  const char expected[] = {'n', 't', '-', 'n', 'n', 'n', '-', 'n', 'n'};
  const bool twinOn[] = {true, false, false, true, true, true, false, true, true};
  for (int k = 0; k < 9; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(ShownOf(*room.tiles[static_cast<size_t>(k)]).kind, expected[k]);
    EXPECT_EQ(room.tileTwins[static_cast<size_t>(k)]->ActiveSelf(), twinOn[k]);
  }
}

// A normal index and a trap index are drawn whatever the code is, and a quarter turn follows if a
// variant is shown. The draws have to keep this number and order, or a seed would no longer give
// the same dungeon.
TEST_F(Level, SetTileTypeDrawsTwiceForAHoleAndThriceForAShownTurnedVariant) {
  struct Case {
    const char* what;
    float code;
    int normals, traps;
    char kind;
  };
  const Case cases[] = {
      {"normal", 0.f, 3, 2, 'n'},
      {"trap", 128.f, 3, 2, 't'},
      {"hole", 255.f, 3, 2, '-'},
      {"normal without traps", 0.f, 2, 0, 'n'},
      {"trap without normals", 128.f, 0, 3, 't'},
  };
  for (const Case& c : cases) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
      SCOPED_TRACE(testing::Message() << c.what << " seed " << seed);
      TestWorld t;
      fixtures::EmptyLevel(t.world);
      Room room = MakeRoom(t.world, {0.f, 0.f, 0.f}, {.normals = c.normals, .traps = c.traps});
      TileType& tile = *room.tiles[0];
      // Each variant starts turned by its own index, so the turn is added on top.
      auto all = tile.NormalTile;
      all.insert(all.end(), tile.TrapTile.begin(), tile.TrapTile.end());
      for (size_t i = 0; i < all.size(); ++i) all[i]->SetLocalRotation(Euler(0.f, 10.f * static_cast<float>(i), 0.f));
      // One variant is already showing, so the call also has to switch off what was on before.
      all[0]->SetActive(true);
      t.world.Rand().Seed(seed);
      Random replay(seed);
      const int a = replay.Int(0, c.normals);
      // With no traps the range is empty, but the call is still made, so that both generators go
      // through the same steps.
      const int b = replay.Int(0, c.traps);
      tile.SetTileType(c.code);
      const Shown s = ShownOf(tile);
      EXPECT_EQ(s.kind, c.kind);
      if (c.kind != '-') {
        const int turn = 90 * replay.Int(0, 4);
        const int index = c.kind == 'n' ? a : b;
        EXPECT_EQ(s.index, index);
        const Entity& shown = *(c.kind == 'n' ? tile.NormalTile : tile.TrapTile)[static_cast<size_t>(index)];
        // Example with three normals: trap 1 is fifth in the joint list and starts at 10 * (3 + 1)
        // = 40 degrees. A drawn turn of 3 quarters brings it to 310.
        const int start = 10 * (c.kind == 'n' ? index : c.normals + index);
        EXPECT_EQ(Yaw(shown.LocalRotation()), (start + turn) % 360);
      }
      EXPECT_EQ(t.world.Rand().Int(0, 1 << 30), replay.Int(0, 1 << 30)) << "draws made";
    }
  }
}

// Rebuilds the whole result from a second generator with the same seed. One room is finished,
// floor, count and enemies, before the next begins; doing all the floors first would give other
// dungeons for the same seed.
TEST_F(Level, EachRoomDrawsItsFloorThenTheCountThenOneTemplatePerEnemyAfterItsRay) {
  for (uint32_t seed : {11u, 12u, 13u, 14u, 15u, 16u}) {
    SCOPED_TRACE(seed);
    TestWorld t;
    World& lw = t.world;
    fixtures::EmptyLevel(lw);
    Entity& manager = lw.CreateEntity("Dungeon Manager");
    auto& m = manager.Add<DungeonManager>();
    m.ZombiePrefab = {EnemyTemplate("Enemy A"), EnemyTemplate("Enemy B")};
    manager.Add<NavSurface>().layers = LayerMaskOf(Layer::NavMeshTwin);
    const Vec3 origins[] = {{0.f, 0.f, 0.f}, {kRoomStep, 0.f, 0.f}};
    Room rooms[] = {MakeRoom(lw, origins[0]), MakeRoom(lw, origins[1])};
    rooms[1].manager->MaxZombiesAllowed = 3;
    rooms[1].floor->LowRow = Vec3(255.f, 128.f, 0.f);
    t.RunFrame();
    ASSERT_EQ(m.Rooms().size(), 2u);

    // Seeded after the start frame, so draws made in start steps do not matter here.
    lw.Rand().Seed(seed);
    Random replay(seed);
    struct Expected {
      std::string name;
      Vec3 at;
    };
    std::vector<Expected> expected;
    std::vector<std::vector<Shown>> tiles(2);
    for (int r = 0; r < 2; ++r) {
      for (int k = 0; k < 9; ++k) {
        const int a = replay.Int(0, 2), b = replay.Int(0, 2);
        // Repeats the second room's LowRow by hand: tile 0 a hole, tile 1 a trap, the rest normal.
        const float code = r == 1 && k == 0 ? 255.f : r == 1 && k == 1 ? 128.f : 0.f;
        if (code == 255.f) tiles[r].push_back({'-', -1, 0});
        else {
          // The turn is drawn for a shown tile and skipped for a hole. Its value is not needed,
          // but leaving the call out would shift all later draws.
          replay.Int(0, 4);
          tiles[r].push_back(code == 128.f ? Shown{'t', b, 1} : Shown{'n', a, 1});
        }
      }
      // The upper bound is exclusive, so a maximum of 3 gives 1, 2 or 3.
      const int count = replay.Int(1, rooms[r].manager->MaxZombiesAllowed + 1);
      const int step = 360 / count;
      int heading = 0;
      for (int j = 0; j < count; ++j) {
        // The step grows with j, so headings add up instead of being spaced evenly: with two
        // enemies they are 0 and 180, with four 0, 90, 270 and 540. Sine and cosine need no
        // wrapping.
        heading += step * j;
        const float rad = static_cast<float>(heading) * 3.14159265f / 180.f;
        const int which = replay.Int(0, 2);
        expected.push_back({which == 0 ? "Enemy A" : "Enemy B",
                            origins[r] + Vec3(0.f, 1.f, 0.f) + 5.f * Vec3(std::sin(rad), 0.f, std::cos(rad))});
      }
    }
    m.MakeSimpleDungeon();

    std::vector<Entity*> placed;
    for (const auto& e : lw.Entities())
      if (e->Name() == "Enemy A" || e->Name() == "Enemy B") placed.push_back(e.get());
    ASSERT_EQ(placed.size(), expected.size());
    EXPECT_EQ(m.ZombieCount, static_cast<int>(expected.size()));
    // Compared by position in the list, so the enemies must also have been made in the expected
    // order.
    for (size_t i = 0; i < placed.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(placed[i]->Name(), expected[i].name);
      EXPECT_LT(Distance(placed[i]->Position(), expected[i].at), 1e-3f);
      // Placed enemies stand at the top of the hierarchy and do not move or switch off with a
      // room.
      EXPECT_EQ(placed[i]->Parent(), nullptr);
    }
    for (int r = 0; r < 2; ++r)
      for (int k = 0; k < 9; ++k) {
        const Shown s = ShownOf(*rooms[r].tiles[static_cast<size_t>(k)]);
        EXPECT_EQ(s.kind, tiles[r][static_cast<size_t>(k)].kind) << r << " " << k;
        EXPECT_EQ(s.index, tiles[r][static_cast<size_t>(k)].index) << r << " " << k;
      }
    EXPECT_EQ(lw.Rand().Int(0, 1 << 30), replay.Int(0, 1 << 30)) << "draws made";
    // The rooms neighbour each other: east of the first, west of the second.
    EXPECT_TRUE(rooms[0].manager->eastDoorExists);
    EXPECT_TRUE(rooms[1].manager->westDoorExists);
  }
}

TEST_F(Level, EnemiesArePlacedAlongHeadingsThatAddUp) {
  struct Case {
    int max, count;
    std::vector<int> headings;
  };
  // Whole-number division comes first: for seven, 360 / 7 gives 51, not 51.4. The sums are 0, 51,
  // 153, 306, 510, 765 and 1071, and after wrapping the last three read 150, 45 and 351. Headings
  // may repeat, as with three, where the first and the last enemy share 0.
  const Case cases[] = {
      {0, 1, {0}},
      {2, 2, {0, 180}},
      {3, 3, {0, 120, 0}},
      {4, 4, {0, 90, 270, 180}},
      {5, 5, {0, 72, 216, 72, 0}},
      {7, 7, {0, 51, 153, 306, 150, 45, 351}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // A room without tiles draws only the count first: pick a seed that gives `count`.
    uint32_t seed = 1;
    while (Random(seed).Int(1, c.max + 1) != c.count) ++seed;
    TestWorld t;
    World& lw = t.world;
    fixtures::EmptyLevel(lw);
    auto& m = lw.CreateEntity("Dungeon Manager").Add<DungeonManager>();
    m.ZombiePrefab = {EnemyTemplate("Enemy A"), EnemyTemplate("Enemy B")};
    // The room is lifted by 0.5, which shows that the height of 1 is added to the room's own: 1.5
    // below.
    Room room = MakeRoom(lw, {0.f, 0.5f, 0.f}, {.withTiles = false});
    room.manager->MaxZombiesAllowed = c.max;
    t.RunFrame();
    lw.Rand().Seed(seed);
    m.MakeSimpleDungeon();
    std::vector<int> headings;
    for (const auto& e : lw.Entities()) {
      if (e->Name() != "Enemy A" && e->Name() != "Enemy B") continue;
      const Vec3 p = e->Position();
      EXPECT_NEAR(p.y, 1.5f, 1e-4f);
      EXPECT_NEAR(std::hypot(p.x, p.z), 5.f, 1e-3f);
      // The position is turned back into a rotation so that Yaw can do the rounding and wrapping.
      headings.push_back(Yaw(glm::angleAxis(std::atan2(p.x, p.z), kUp)));
    }
    EXPECT_EQ(headings, c.headings);
    EXPECT_EQ(m.ZombieCount, c.count);
  }
}

// A room gets at least one enemy, even with a maximum of 0, and the maximum itself can be reached.
// Comparing sets over 40 seeds checks both that no other count turns up and that none of the
// listed ones is missing.
TEST_F(Level, MaxZombiesBoundsTheCountFromOneUp) {
  struct Case {
    int max;
    std::set<int> counts;  // every count seen over the seeds
  };
  const Case cases[] = {{0, {1}}, {1, {1}}, {4, {1, 2, 3, 4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.max);
    std::set<int> seen;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      // The seed goes to the world's generator, which makes each run repeatable.
      TestWorld t(seed);
      fixtures::EmptyLevel(t.world);
      auto& m = t.world.CreateEntity("Dungeon Manager").Add<DungeonManager>();
      m.ZombiePrefab = {EnemyTemplate("Enemy A"), EnemyTemplate("Enemy B")};
      Room room = MakeRoom(t.world, {0.f, 0.f, 0.f}, {.withTiles = false});
      room.manager->MaxZombiesAllowed = c.max;
      t.RunFrame();
      m.MakeSimpleDungeon();
      seen.insert(m.ZombieCount);
    }
    EXPECT_EQ(seen, c.counts);
  }
}

TEST_F(Level, ThePlacementRayStopsAtObstaclesOneUnitShort) {
  struct Case {
    const char* what;
    float obstacleFace;  // distance of the obstacle's near face along +Z; 0: none
    Layer layer;
    float expectedOut;
  };
  // The ray reaches 5 units. A hit places the enemy one unit before the face, so 4.5 gives 3.5; a
  // face at 5.5 is out of reach and the full 5 is used. Obstacles off the `Obstables` layers do
  // not stop it.
  const Case cases[] = {
      {"obstacle 3 out", 3.f, Layer::Default, 2.f},
      {"obstacle 4.5 out", 4.5f, Layer::Default, 3.5f},
      {"nothing", 0.f, Layer::Default, 5.f},
      {"obstacle beyond reach", 5.5f, Layer::Default, 5.f},
      {"obstacle not in the mask", 3.f, Layer::Enemy, 5.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld t;
    World& lw = t.world;
    fixtures::EmptyLevel(lw);
    Entity& manager = lw.CreateEntity("Dungeon Manager");
    // The manager is turned by 30 degrees, yet the enemy is expected straight along +Z: the
    // headings follow world axes, and the manager's rotation is passed on to the enemy alone.
    manager.SetRotation(managerRotation);
    auto& m = manager.Add<DungeonManager>();
    m.ZombiePrefab = {EnemyTemplate("Enemy A"), EnemyTemplate("Enemy B")};
    m.Obstables = LayerMaskOf(Layer::Default);
    const Vec3 origin(2.f, 0.75f, -1.f);
    Room room = MakeRoom(lw, origin, {.withTiles = false});
    room.manager->MaxZombiesAllowed = 0;  // one enemy, heading 0
    if (c.obstacleFace > 0.f)
      fixtures::AddBox(lw, "Obstacle", origin + Vec3(0.f, 2.f, c.obstacleFace + 0.5f), Vec3(4.f, 4.f, 1.f),
                       fixtures::Seen::ByPhysics, LayerIndex(c.layer));
    t.RunFrame();
    m.MakeSimpleDungeon();
    Entity* enemy = lw.FindByName("Enemy A");
    // Which of the two templates was drawn depends on the seed, so either will do.
    if (!enemy) enemy = lw.FindByName("Enemy B");
    ASSERT_NE(enemy, nullptr);
    EXPECT_LT(Distance(enemy->Position(), origin + Vec3(0.f, 1.f, c.expectedOut)), 1e-3f);
    // A quaternion and its negative are the same rotation, so the sign of the product is dropped.
    EXPECT_NEAR(std::abs(glm::dot(enemy->Rotation(), managerRotation)), 1.f, 1e-5f);
  }
}

TEST_F(Level, TheBuildHidesTheTwinsItFoundBuildsTheMeshAndListsEveryEnemy) {
  Room a = MakeRoom(w, {0.f, 0.f, 0.f});
  Room b = MakeRoom(w, {kRoomStep, 0.f, 0.f});
  // Door twins carry renderers too, so the test sees which were hidden.
  for (Room* r : {&a, &b})
    for (int s = 0; s < 4; ++s)
      for (int p : {kWallTwin, kDoorTwin}) {
        // Added to the pieces that are off as well, so the search has inactive twins to pass over.
        r->pieces[s][p]->Add<DisableMeshRenderers>();
        r->pieces[s][p]->Add<MeshRenderer>(Mesh::Box(Vec3(1.f)), nullptr);
      }
  b.floor->TopRow = Vec3(0.f, 255.f, 0.f);  // tile 7 a hole: its twin goes before the search
  Entity& early = w.CreateEntity("Early Enemy");
  early.Add<Enemy>();
  Start();
  // Fills the enemy list with the early enemy before the build, to see that the build makes the
  // list anew.
  dm->PauseEnemies(false);
  ASSERT_EQ(dm->ListedEnemies().size(), 1u);
  dm->MakeSimpleDungeon();

  EXPECT_TRUE(w.Service<NavMesh>().HasMesh());
  std::set<const Entity*> listed;
  for (const auto& twin : dm->NavMeshTwins()) {
    ASSERT_TRUE(twin);
    listed.insert(&twin->entity());
    // Twins are hidden by stopping their renderers; the objects stay active.
    EXPECT_TRUE(twin->entity().ActiveSelf());
    ASSERT_FALSE(twin->Renderers().empty());
    for (const auto& r : twin->Renderers()) EXPECT_FALSE(r->Enabled());
  }
  // 18 tile twins less one hole, and each room's three wall twins and one doorway twin.
  EXPECT_EQ(listed.size(), 17u + 2u * 4u);
  EXPECT_FALSE(listed.count(b.tileTwins[7]));
  EXPECT_FALSE(listed.count(a.pieces[kEast][kWallTwin])) << "switched off by the scan";
  EXPECT_TRUE(listed.count(a.pieces[kEast][kDoorTwin]));
  EXPECT_TRUE(b.tileTwins[7]->Get<MeshRenderer>()->Enabled()) << "not found, so not touched";
  // The mesh came from the twins: walkable over a tile, not over the hole.
  auto& mesh = w.Service<NavMesh>();
  EXPECT_TRUE(mesh.NearestPointOnMesh({0.f, 0.f, 0.f}, 0.5f).has_value());
  // Tile 7 of the second room lies at (12, 0, 4). The search radius of 0.5 is too short to reach
  // the neighbouring tiles, 2 units away.
  EXPECT_FALSE(mesh.NearestPointOnMesh(Vec3(kRoomStep, 0.f, 4.f), 0.5f).has_value());

  const auto placed = Placed();
  EXPECT_EQ(dm->ZombieCount, static_cast<int>(placed.size()));
  // The one extra is the early enemy, which the list holds but Placed does not count.
  EXPECT_EQ(dm->ListedEnemies().size(), placed.size() + 1);
  // A second build places more and lists them all.
  const int first = dm->ZombieCount;
  dm->MakeSimpleDungeon();
  // ZombieCount goes on from the first build instead of starting over.
  EXPECT_GT(dm->ZombieCount, first);
  EXPECT_EQ(dm->ListedEnemies().size(), Placed().size() + 1);
}

TEST_F(Level, WithoutSpawnZombiesTheBuildPlacesNoneAndLeavesTheList) {
  dm->SpawnZombies = false;
  MakeRoom(w, {0.f, 0.f, 0.f});
  Start();
  w.Rand().Seed(9);
  Random replay(9);
  // Nine normal tiles make three draws each. Neither an enemy count nor a template may be drawn
  // after them, which ExpectInStep checks at the end.
  for (int k = 0; k < 9; ++k) {
    replay.Int(0, 2);
    replay.Int(0, 2);
    replay.Int(0, 4);
  }
  dm->MakeSimpleDungeon();
  EXPECT_TRUE(Placed().empty());
  EXPECT_EQ(dm->ZombieCount, 0);
  // The list was not filled before, and a build without enemies must not fill it.
  EXPECT_FALSE(dm->EnemiesListed());
  EXPECT_TRUE(w.Service<NavMesh>().HasMesh());
  ExpectInStep(replay);
}

// The game's own rooms: three in an L, and one standing apart. Agents walk between the
// first three through the doorways the build opened, over the mesh built from the twins.
TEST(DungeonNavigation, AgentsWalkThroughTheOpenedDoorwaysAndNotThroughWalls) {
  TestWorld tw(7);
  World& w = tw.world;
  fixtures::EmptyLevel(w);
  Entity& manager = w.CreateEntity("Dungeon Manager");
  auto& dm = manager.Add<DungeonManager>();
  dm.SpawnZombies = false;
  auto& surface = manager.Add<NavSurface>();
  // Matches the walker's radius below, so the mesh keeps its edges as far from the walls as that
  // agent needs.
  surface.settings.agentRadius = 0.3f;
  surface.layers = LayerMaskOf(Layer::NavMeshTwin);
  content::DungeonMaterials m;
  const float s = content::kDungeonRoomSize;
  auto room = [&](const std::string& name, Vec3 at, Vec3 top = Vec3(0.f)) -> RoomManager& {
    content::DungeonRoomSpec spec;
    spec.name = name;
    spec.centre = at;
    spec.topRow = top;
    return *content::BuildDungeonRoom(w, spec, m).Get<RoomManager>();
  };
  RoomManager& start = room("Start", {0.f, 0.f, 0.f});
  RoomManager& east = room("East", {s, 0.f, 0.f});
  RoomManager& corner = room("Corner", {s, 0.f, s}, {255.f, 0.f, 0.f});
  // Two room sizes away with an empty place between, beyond the reach of the scan, so neither room
  // opens towards the other.
  room("Apart", {-2.f * s, 0.f, 0.f});
  tw.RunFrame();
  dm.MakeSimpleDungeon();
  EXPECT_TRUE(start.eastDoorExists && east.westDoorExists && east.northDoorExists && corner.southDoorExists);
  EXPECT_FALSE(start.northDoorExists || start.westDoorExists || corner.westDoorExists);

  auto& mesh = w.Service<NavMesh>();
  ASSERT_TRUE(mesh.HasMesh());
  std::vector<Vec3> corners;
  const Vec3 from(-3.f, 0.f, -3.f);
  const Vec3 goal(s + 2.f, 0.f, s + 3.f);
  EXPECT_TRUE(mesh.FindPath(from, goal, corners)) << "through two doorways";
  EXPECT_FALSE(mesh.FindPath(from, Vec3(-2.f * s, 0.f, 0.f), corners)) << "the room apart has no doorway";
  // 255 in the x of the top row makes tile 6 a hole, 4 units to the west and 4 to the north of the
  // room's centre.
  EXPECT_FALSE(mesh.NearestPointOnMesh(Vec3(s - 4.f, 0.f, s + 4.f), 0.5f).has_value()) << "the corner's hole";

  // An agent walks it: out of the start room's east doorway, north through the next.
  Entity& walker = w.CreateEntity("Walker");
  walker.SetPosition(from);
  auto& agent = walker.Add<NavAgent>();
  agent.speed = 3.5f;
  agent.radius = 0.3f;
  // The agent gets a frame to find its place on the mesh before it is given a goal.
  tw.RunFrame();
  ASSERT_TRUE(agent.IsOnMesh());
  ASSERT_TRUE(agent.SetDestination(goal));
  bool passedEast = false, passedNorth = false;
  // The time limit ends the loop if the agent gets stuck; the distance check after it then fails.
  while (w.Now() < 20.0 && fixtures::Flat(walker.Position(), goal) > 0.3f) {
    tw.RunFrame();
    const Vec3 p = walker.Position();
    // Crossing a room boundary happens only inside a doorway, 2.4 wide.
    if (std::abs(p.x - s * 0.5f) < 0.2f) {
      passedEast = true;
      EXPECT_LT(std::abs(p.z), 1.2f);
    }
    // The x condition limits this to the boundary between the east room and the corner room. The
    // start room's north wall lies at the same z and is not meant here.
    if (std::abs(p.z - s * 0.5f) < 0.2f && p.x > s * 0.5f) {
      // The width checks sit inside the conditions, so without these flags a walker that crossed
      // nowhere would pass them.
      passedNorth = true;
      EXPECT_LT(std::abs(p.x - s), 1.2f);
    }
  }
  EXPECT_LT(fixtures::Flat(walker.Position(), goal), 0.3f);
  EXPECT_TRUE(passedEast);
  EXPECT_TRUE(passedNorth);
}

// A real zombie placed by the build in one room chases the player into the next: it
// leaves its room only through the doorway that the build opened.
TEST(DungeonNavigation, AZombieChasesThePlayerThroughTheOpenedDoorway) {
  TestWorld tw(21);
  World& w = tw.world;
  fixtures::EmptyLevel(w);
  content::SetGameLayerMatrix(w);
  Entity& manager = w.CreateEntity("Dungeon Manager");
  auto& dm = manager.Add<DungeonManager>();
  // Both entries are the same template, so the drawn index makes no difference.
  dm.ZombiePrefab = {content::ZombieTemplate(), content::ZombieTemplate()};
  dm.Obstables = LayerMaskOf(Layer::Default);
  auto& surface = manager.Add<NavSurface>();
  surface.settings.agentRadius = 0.3f;
  surface.layers = LayerMaskOf(Layer::NavMeshTwin);
  content::DungeonMaterials m;
  const float s = content::kDungeonRoomSize;
  // A maximum of 0 still places one zombie per room, which accounts for the count of 2 below.
  content::DungeonRoomSpec home{.name = "Home", .maxZombies = 0};
  content::DungeonRoomSpec next{.name = "Next", .centre = {s, 0.f, 0.f}, .maxZombies = 0};
  content::BuildDungeonRoom(w, home, m);
  content::BuildDungeonRoom(w, next, m);
  Entity& spawn = w.CreateEntity("Player Spawn");
  spawn.SetPosition({s + 3.f, 0.f, -3.f});
  spawn.Add<game::PlayerSpawn>();
  tw.RunFrame();
  dm.MakeSimpleDungeon();
  ASSERT_EQ(dm.ZombieCount, 2);
  tw.RunFrame();  // the zombies' start steps
  Entity* zombie = nullptr;
  for (Enemy* e : w.FindAll<Enemy>())
    if (e->entity().Position().x < s * 0.5f) zombie = &e->entity();
  ASSERT_NE(zombie, nullptr) << "one zombie in the first room";
  // The player joins after the build, in the second room, so the zombie has to change rooms to
  // reach it.
  auto& player = enemytest::AddPlayer(w, spawn.Position(), true);
  tw.RunFrame();
  // Detection is triggered by hand, which keeps the test about the path and not about how a zombie
  // notices someone.
  zombie->Get<Enemy>()->PlayerDetected();

  bool crossed = false;
  // Ends at 1.5 units from the player or at 25 seconds, whichever comes first.
  while (w.Now() < 25.0 && fixtures::Flat(zombie->Position(), player.entity().Position()) > 1.5f) {
    tw.RunFrame();
    const Vec3 p = zombie->Position();
    if (std::abs(p.x - s * 0.5f) < 0.25f) {
      crossed = true;
      EXPECT_LT(std::abs(p.z), 1.2f) << "through the doorway, not the wall";
    }
  }
  EXPECT_TRUE(crossed);
  EXPECT_LT(fixtures::Flat(zombie->Position(), player.entity().Position()), 1.5f) << "caught up";
}

// What starts by itself: a random wall shows the one variant it draws; a tile with
// `setTile` lays a normal variant; a twin's marker stops the renderers of its object and
// active descendants only.
TEST(DungeonPieces, RandomWallsAndSetTilesChooseAtTheirStartStep) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    TestWorld t(seed);
    World& w = t.world;
    fixtures::EmptyLevel(w);
    Entity& wall = w.CreateEntity("Wall");
    auto& random = wall.Add<game::RandomWall>();
    for (int i = 0; i < 3; ++i) random.Walls.emplace_back(w.CreateEntity("Variant", &wall));
    Entity& tileEntity = w.CreateEntity("Tile");
    auto& tile = tileEntity.Add<TileType>();
    // Without a call from a floor manager, the tile lays itself at its start step.
    tile.setTile = true;
    for (int i = 0; i < 2; ++i) tile.NormalTile.emplace_back(w.CreateEntity("Normal", &tileEntity));
    tile.TrapTile.emplace_back(w.CreateEntity("Trap", &tileEntity));
    Random replay(seed);
    // The wall was made first and draws first; then the tile makes its three draws. Swapping the
    // two entities would swap the draws.
    const int shownWall = replay.Int(0, 3);
    const int a = replay.Int(0, 2);
    // With one trap the result can only be 0, but the draw still counts.
    replay.Int(0, 1);
    replay.Int(0, 4);
    t.RunFrame();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(random.Walls[static_cast<size_t>(i)]->ActiveSelf(), i == shownWall);
    const Shown s = ShownOf(tile);
    EXPECT_EQ(s.kind, 'n');
    EXPECT_EQ(s.index, a);
    EXPECT_EQ(w.Rand().Int(0, 1 << 30), replay.Int(0, 1 << 30));
  }
}

TEST(DungeonPieces, ATwinsMarkerHidesItsActiveRenderersAndKeepsItsObjects) {
  TestWorld t;
  World& w = t.world;
  fixtures::EmptyLevel(w);
  Entity& twin = w.CreateEntity("Twin");
  twin.Add<DisableMeshRenderers>();
  auto& own = twin.Add<MeshRenderer>(Mesh::Box(Vec3(1.f)), nullptr);
  Entity& child = w.CreateEntity("Child", &twin);
  auto& onChild = child.Add<MeshRenderer>(Mesh::Box(Vec3(1.f)), nullptr);
  Entity& off = w.CreateEntity("Off", &twin);
  auto& onOff = off.Add<MeshRenderer>(Mesh::Box(Vec3(1.f)), nullptr);
  // Switched off before the call, so the marker has to pass over it. Enabled reads the renderer's
  // own setting, which does not change when its object goes off.
  off.SetActive(false);
  Entity& other = w.CreateEntity("Other");
  auto& elsewhere = other.Add<MeshRenderer>(Mesh::Box(Vec3(1.f)), nullptr);
  twin.Get<DisableMeshRenderers>()->DisableRenderer();
  EXPECT_FALSE(own.Enabled());
  EXPECT_FALSE(onChild.Enabled());
  EXPECT_TRUE(onOff.Enabled()) << "an inactive descendant is left alone";
  EXPECT_TRUE(elsewhere.Enabled());
  // The marker remembers the renderers it stopped: its own and the active child's.
  EXPECT_EQ(twin.Get<DisableMeshRenderers>()->Renderers().size(), 2u);
  EXPECT_TRUE(twin.ActiveSelf());
  EXPECT_TRUE(child.ActiveSelf());
}
