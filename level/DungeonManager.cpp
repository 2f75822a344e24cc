#include "level/DungeonManager.h"

#include "enemies/Enemy.h"
#include "level/RoomManager.h"
#include "platform/core/World.h"

using namespace platform;

namespace game {

namespace {
constexpr double kPlayerSceneDelay = 1.0;  // seconds after the level starts
constexpr int kAmmoPerRespawn = 5;
const Vec3 kAmmoLift{0.f, 1.f, 0.f};  // above the room's floor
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
