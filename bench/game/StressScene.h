#pragma once
// The whole-game stress scene: a 5 x 5 grid of the first level's rooms, joined by doorways,
// with the first level's dungeon manager and navigation surface, `enemies` zombies and
// skeletons spread over the rooms, and the player scene that the manager brings in.
#include "platform/core/World.h"

namespace bench {

inline constexpr int kGridSide = 5;
inline constexpr int kStressScene = 2;  // build index, after the player scene

// Registers the player scene and the stress grid with `enemies` enemies.
void RegisterStressScenes(platform::World& world, int enemies);
void BuildStressGrid(platform::World& world, int enemies);

// Frames until the dungeon manager has brought in the player scene (a second of game time).
void RunUntilPlayerLoaded(platform::World& world, float dt);

}  // namespace bench
