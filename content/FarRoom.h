#pragma once
// What the first level's far room holds besides its walls: a scary window with a spike
// trap in front of it, torches, a reflection probe and two barrels that creak as the
// level starts.
namespace platform {
class Entity;
class World;
}  // namespace platform

namespace content {

void FurnishFarRoom(platform::World& world, platform::Entity& room);

}  // namespace content
