#pragma once
// The level manager: records the level's build index, colours the walls, collects the
// rooms, brings in the player scene a second later, respawns ammunition and pauses enemies.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/geometry/Material.h"

namespace game {
using platform::Color, platform::Component, platform::Material, platform::Ref, platform::Routine, platform::Template;

class RoomManager;
class Enemy;

// Not built yet: MakeSimpleDungeon, the dungeon build (nothing calls it yet).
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

  void OnStart() override;
  void SpawnAmmo();
  void PauseEnemies(bool pause);
  void MakeSimpleDungeon() {}

  const std::vector<Ref<RoomManager>>& Rooms() const { return dungeonRooms; }
  bool EnemiesListed() const { return enemies.has_value(); }

 private:
  Routine LoadPlayerScene();

  std::vector<Ref<RoomManager>> dungeonRooms;
  std::optional<std::vector<Ref<Enemy>>> enemies;  // unset until the first pause
};

}  // namespace game
