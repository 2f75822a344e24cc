#include "level/DungeonManager.h"

#include "enemies/Enemy.h"
#include "level/DisableMeshRenderers.h"
#include "level/RoomManager.h"
#include "platform/core/World.h"
#include "platform/navigation/NavSurface.h"
#include "platform/physics/PhysicsWorld.h"

using namespace platform;

namespace game {

namespace {
constexpr double kPlayerSceneDelay = 1.0;  // seconds after the level starts
constexpr int kAmmoPerRespawn = 5;
const Vec3 kAmmoLift{0.f, 1.f, 0.f};  // above the room's floor
// The placement probe stands 1 above the room origin and looks 1 higher still.
const Vec3 kUp1{0.f, 1.f, 0.f};
constexpr float kPlacementReach = 5.f;
constexpr int kFullTurn = 360;
constexpr int kTemplatesDrawn = 2;
}  // namespace

void DungeonManager::OnStart() {
  currentSceneID = world().ActiveBuildIndex();
  world().Logger().Info("Loaded Scene: " + std::to_string(currentSceneID));
  // Shared by every wall of the level, so one write colours them all.
  if (wallMaterial) wallMaterial->SetColor("_WallColor", wallColor);
  dungeonRooms.clear();
  for (RoomManager* r : world().FindAll<RoomManager>()) dungeonRooms.emplace_back(r);
  StartRoutine(LoadPlayerScene());
}

Routine DungeonManager::LoadPlayerScene() {
  co_await Wait(kPlayerSceneDelay);
  world().LoadAdditive(kPlayerScene);
  world().Logger().Info("Loaded PlayerScene");
}

void DungeonManager::SpawnAmmo() {
  if (dungeonRooms.empty()) return;
  for (int i = 0; i < kAmmoPerRespawn; ++i) {
    const int room = world().Rand().Int(0, static_cast<int>(dungeonRooms.size()));
    const int which = world().Rand().Int(0, static_cast<int>(Ammo.size()));
    RoomManager* r = dungeonRooms[static_cast<size_t>(room)].get();
    // A level without ammunition templates, or a room gone since the start, gets nothing.
    if (!r || static_cast<size_t>(which) >= Ammo.size() || !Ammo[static_cast<size_t>(which)]) continue;
    world().Spawn(Ammo[static_cast<size_t>(which)], r->entity().Position() + kAmmoLift, entity().Rotation());
  }
}

void DungeonManager::PauseEnemies(bool pause) {
  if (!enemies) {
    enemies.emplace();
    for (Enemy* e : world().FindAll<Enemy>()) enemies->emplace_back(e);
  }
  for (auto& e : *enemies)
    if (e) e->SetPause(pause);
}

}  // namespace game

namespace game {

const std::vector<Ref<Enemy>>& DungeonManager::ListedEnemies() const {
  static const std::vector<Ref<Enemy>> none;
  return enemies ? *enemies : none;
}

platform::NavSurface* DungeonManager::surface() const { return entity().Get<NavSurface>(); }

void DungeonManager::MakeSimpleDungeon() {
  if (dungeonRooms.empty()) return;
  for (auto& room : dungeonRooms) {
    if (!room) continue;
    room->DetermineDoorLocations();
    if (SpawnZombies) PlaceZombies(*room);
  }
  // After every door scan: twins switched off by a scan are not in the list.
  navMeshRenderers.clear();
  for (DisableMeshRenderers* twin : world().FindAll<DisableMeshRenderers>()) navMeshRenderers.emplace_back(twin);
  // The twins still draw here, so the build reads them.
  if (NavSurface* s = surface()) s->Build();
  for (auto& twin : navMeshRenderers)
    if (twin) twin->DisableRenderer();
  if (SpawnZombies) {
    enemies.emplace();
    for (Enemy* e : world().FindAll<Enemy>()) enemies->emplace_back(e);
  }
}

void DungeonManager::PlaceZombies(const RoomManager& room) {
  Entity& probe = world().CreateEntity("Zombie Probe");
  probe.SetPosition(room.entity().Position() + kUp1);
  const int count = world().Rand().Int(1, room.MaxZombiesAllowed + 1);
  const int step = kFullTurn / count;
  auto& physics = world().Service<PhysicsWorld>();
  for (int j = 0; j < count; ++j) {
    // The turns add up, so count 3 faces 0, 120 and 0 again.
    probe.TurnAboutUp(static_cast<float>(step * j));
    const Vec3 forward = probe.Forward();
    const auto hit = physics.Raycast(probe.Position() + kUp1, forward, kPlacementReach, Obstables);
    const size_t index = static_cast<size_t>(world().Rand().Int(0, kTemplatesDrawn));
    const Vec3 at = hit ? hit->point - forward - kUp1 : probe.Position() + kPlacementReach * forward;
    if (index >= ZombiePrefab.size() || !ZombiePrefab[index]) continue;
    world().Spawn(ZombiePrefab[index], at, entity().Rotation());
    ++ZombieCount;
  }
  world().Destroy(probe);
}

}  // namespace game
