// The first level: three rooms in a row joined by doorways, a hole in the floor of the
// hall ahead of the spawn point, a staircase up to a ledge, two loose boxes to push.
#include "content/EnemyTemplates.h"
#include "content/FarRoom.h"
#include "content/GameScenes.h"
#include "content/GunModels.h"
#include "content/GibParts.h"
#include "content/EnemyLoot.h"
#include "content/LevelPickups.h"
#include "content/Rooms.h"
#include "content/Shapes.h"
#include "level/DungeonManager.h"
#include "level/PlayerSpawn.h"
#include "platform/core/World.h"
#include "platform/geometry/MeshRenderer.h"
#include "platform/navigation/NavSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"

namespace content {
using namespace platform;

namespace {
constexpr float kRoom = kRoomSize;
// The ledge room's stairs: six risers of a quarter unit, under the player's step height.
constexpr int kSteps = 6;
constexpr float kStepRise = 0.25f;
constexpr float kStepTread = 0.6f;
constexpr float kStairsStart = kRoom - 3.3f;  // x of the first riser
constexpr float kStairsZ = 3.2f;
constexpr float kLedgeSize = 4.f;

}  // namespace

void BuildFirstLevel(World& w) {
  LevelMaterials m;
  auto& surface = BuildDungeonBase(w, m);
  // Three rooms build quickly at the finer sampling, which keeps the enemies' paths as
  // they were tuned here; the default coarser cell is for the big dungeons.
  surface.settings.cellSize = 0.1f;
  surface.entity().Get<game::DungeonManager>()->Ammo = AmmoLoot();

  Entity& spawn = w.CreateEntity("Player Spawn");
  spawn.SetPosition({-3.f, 0.f, -3.f});
  spawn.SetRotation(Euler(0.f, 45.f, 0.f));  // facing the pit
  spawn.Add<game::PlayerSpawn>();

  BuildRoom(w, "Room Hall", {0, 0, 0}, {.east = true}, true, m);
  Entity& ledgeRoom = BuildRoom(w, "Room Ledge", {kRoom, 0, 0}, {.west = true, .east = true}, false, m);
  FurnishFarRoom(w, BuildRoom(w, "Room Far", {2 * kRoom, 0, 0}, {.west = true}, false, m));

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

  // A heap of corpses in the hall's north-west corner, left of the spawn point: walking up to it
  // throws out a zombie's gibs.
  BuildGibPile(w, {.spawner = {-4.f, 0.f, 3.f}, .triggerCentre = {-3.5f, 1.f, 1.f}, .triggerSize = {3.f, 2.f, 1.5f}});

  // The enemies: two zombies beyond the hall, a skeleton in the far room.
  w.Spawn(ZombieTemplate(), {kRoom + 1.f, 0.f, -2.f}, kIdentity).SetName("Zombie 1");
  w.Spawn(ZombieTemplate(), {kRoom + 2.5f, 0.f, -4.f}, kIdentity).SetName("Zombie 2");
  w.Spawn(SkeletonTemplate(), {2 * kRoom - 2.f, 0.f, -3.f}, kIdentity).SetName("Skeleton 1");

  // The guns the player does not start with, lying in the hall for the pickups to hand out.
  PlaceGun(w, 1, {2.f, 0.25f, -3.f});
  PlaceGun(w, 2, {4.f, 0.25f, -5.f});
  PlaceGun(w, 3, {-2.5f, 0.25f, -5.f});
  PlaceFirstLevelPickups(w);
}

}  // namespace content
