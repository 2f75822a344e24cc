#pragma once
// The level manager: records the level's build index, colours the walls, collects the
// rooms, brings in the player scene a second later, respawns ammunition and pauses enemies.
// Its dungeon build opens the doorways between the rooms, lays their floors, places
// enemies in every room and builds the navigation mesh.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/geometry/Material.h"
#include "platform/physics/PhysicsLayers.h"

namespace platform {
class NavSurface;
}

namespace game {
using platform::Color, platform::Component, platform::Material, platform::Ref, platform::Routine, platform::Template;

class RoomManager;
class Enemy;
class DisableMeshRenderers;

class DungeonManager : public Component {
 public:
  static constexpr int kOrder = 201;
  static constexpr int kPlayerScene = 1;

  int currentSceneID = 0;
  // Editor values.
  std::vector<Template> Ammo;
  std::string DungeonIntro = "WELCOME GAMER\r\nTHIS IS A PRE-ALPHA\r\nYOU KNOW HOW TO DO THIS, LET'S GO";
  float IntroDuration = 7.f;
  bool isVillage = false;
  std::shared_ptr<Material> wallMaterial;
  Color wallColor{0.f, 0.f, 0.f, 0.f};
  // The dungeon build's (editor, but ZombieCount).
  bool SpawnZombies = true;
  std::vector<Template> ZombiePrefab;  // the first two entries are drawn from
  platform::LayerMask Obstables = 0;   // what stops the placement ray
  int ZombieCount = 0;                 // every enemy the build placed; never reset

  void OnStart() override;
  void SpawnAmmo();
  void PauseEnemies(bool pause);
  // The dungeon build; runs only after the start step, which collects the rooms.
  void MakeSimpleDungeon();

  const std::vector<Ref<RoomManager>>& Rooms() const { return dungeonRooms; }
  bool EnemiesListed() const { return enemies.has_value(); }
  const std::vector<Ref<Enemy>>& ListedEnemies() const;
  const std::vector<Ref<DisableMeshRenderers>>& NavMeshTwins() const { return navMeshRenderers; }

 private:
  Routine LoadPlayerScene();
  void PlaceZombies(const RoomManager& room);
  // The navigation surface on this object, looked up at every use.
  platform::NavSurface* surface() const;

  std::vector<Ref<DisableMeshRenderers>> navMeshRenderers;

  std::vector<Ref<RoomManager>> dungeonRooms;
  std::optional<std::vector<Ref<Enemy>>> enemies;  // unset until the first pause
};

}  // namespace game
