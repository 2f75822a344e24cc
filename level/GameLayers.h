#pragma once
// The physics layers of the game's scenes. The engine numbers layers and lets plain rays
// look through its ignore-rays layer; which objects sit on which layer is the game's.
#include "platform/physics/PhysicsLayers.h"

namespace game {

enum class Layer : int {
  Default = platform::kDefaultLayer,    // level geometry, the player, loose props
  Detector = platform::kIgnoreRaysLayer,  // enemy detector spheres: plain rays pass them
  TrapVolume = platform::kIgnoreRaysLayer,  // trap switches and hurt volumes, likewise
  Enemy = 8,                            // enemy hit zones and gib parts
  EnemyRoot = 9,                        // an enemy's own collider: blocks the player, not shots
  Projectile = 10,                      // grenades, rockets and spikes
  Corpse = 13,                          // the bodies of spiked enemies
  RoomVolume = platform::kIgnoreRaysLayer,  // room volumes: only the door scan looks for them
  NavMeshTwin = 24,                     // unseen geometry that a dungeon's navigation build reads
};

}  // namespace game
