#pragma once
// The four gun models in the player's view, their muzzle flashes and sounds, and the
// guns that lie in a level for the player to pick up.
#include "platform/core/Template.h"
#include "platform/math/MathUtil.h"

namespace platform {
class Entity;
class World;
}  // namespace platform

namespace game {
class FPS_Player_Controller;
}

namespace content {

// Builds the models under the head camera (all hidden; arming shows one) and fills the
// player's gun tables: models, tips, flashes, magazines, reserves, fire rates, ownership.
void AddGunsToPlayer(platform::World& w, platform::Entity& head, game::FPS_Player_Controller& fps);

// The object whose activation shakes the view: a camera under the head that jitters.
platform::Entity& AddShakyCam(platform::World& w, platform::Entity& head);

// A gun lying in a level, tagged "Gun" and named after its type ("Shotgun",
// "GrenadeLauncher", "RocketLauncher", "SpikeGun"). `gun` is a GunType value.
platform::Entity& PlaceGun(platform::World& w, int gun, platform::Vec3 position);

const platform::Template& MuzzleFlashTemplate(int gun);

}  // namespace content
