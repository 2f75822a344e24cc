#pragma once
// A small level around the real player scene: a floor, a spawn point at the origin, a
// dungeon manager unless told not to, and the game's zombies on a navigation mesh.
#include <gtest/gtest.h>

#include <vector>

#include "content/EnemyTemplates.h"
#include "content/GameScenes.h"
#include "enemies/Enemy.h"
#include "level/DungeonManager.h"
#include "tests/player/GameFixture.h"

namespace gamefix {

// Builds the level with zombies at `zombiesAt` and the player scene into it, then runs one
// frame so the player has had its start step. Returns the zombies.
inline std::vector<game::Enemy*> BuildZombieLevel(TestWorld& tw, const std::vector<Vec3>& zombiesAt,
                                                  bool manager = true) {
  World& w = tw.world;
  // The manager's own load of the player scene a second in brings nothing more.
  w.Builds().Add(content::kPlayerScene, "No Player Scene", [](World&) {});
  EmptyLevel(w);
  fixtures::AddFloor(w, fixtures::kEnemyFloor);
  if (manager) w.CreateEntity("Dungeon Manager").Add<game::DungeonManager>();
  SpawnPoint(w, Vec3(0.f), 0.f);
  std::vector<game::Enemy*> zombies;
  for (const Vec3& at : zombiesAt) zombies.push_back(w.Spawn(content::ZombieTemplate(), at, kIdentity).Get<game::Enemy>());
  EXPECT_TRUE(fixtures::BuildNav(w));
  content::BuildPlayerScene(w);
  tw.RunFrame();
  return zombies;
}

}  // namespace gamefix
