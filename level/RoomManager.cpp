#include "level/RoomManager.h"

#include "level/FloorManager.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

using namespace platform;

namespace game {

namespace {
const Vec3 kProbeLift{0.f, 2.f, 0.f};  // the door rays run this far above the room origin
constexpr float kDoorRayLength = 8.f;

void SetActiveIfSet(const Ref<Entity>& piece, bool on) {
  if (piece) piece->SetActive(on);
}

// One side: the wall and its twin only while the side may have a door; the doorway and
// its twin always.
void SwitchSide(bool found, bool hasDoor, const Ref<Entity>& wall, const Ref<Entity>& door,
                const Ref<Entity>& wallTwin, const Ref<Entity>& doorTwin) {
  if (hasDoor) SetActiveIfSet(wall, !found);
  SetActiveIfSet(door, found);
  if (hasDoor) SetActiveIfSet(wallTwin, !found);
  SetActiveIfSet(doorTwin, found);
}
}  // namespace

void RoomManager::DetermineDoorLocations() {
  floorManager = Ref<FloorManager>(entity().Get<FloorManager>());
  // Our own volume is out of the way of our own rays.
  if (ourOwnVolume) ourOwnVolume->SetActive(false);

  Entity& probe = world().CreateEntity("Door Probe");
  probe.SetPosition(entity().Position() + kProbeLift);
  // The turns add up: headings 0, 90, 270 and 180, that is +Z, +X, -X and -Z.
  bool* found[] = {&northDoorExists, &eastDoorExists, &westDoorExists, &southDoorExists};
  auto& physics = world().Service<PhysicsWorld>();
  for (int i = 0; i < 4; ++i) {
    probe.TurnAboutUp(90.f * static_cast<float>(i));
    if (physics.Raycast(probe.Position(), probe.Forward(), kDoorRayLength, Volumes)) *found[i] = true;
  }

  SwitchSide(northDoorExists, hasNorthDoor, NorthWall, NorthDoor, NorthWallNavMesh, NorthDoorNavMesh);
  SwitchSide(southDoorExists, hasSouthDoor, SouthWall, SouthDoor, SouthWallNavMesh, SouthDoorNavMesh);
  SwitchSide(eastDoorExists, hasEastDoor, EastWall, EastDoor, EastWallNavMesh, EastDoorNavMesh);
  SwitchSide(westDoorExists, hasWestDoor, WestWall, WestDoor, WestWallNavMesh, WestDoorNavMesh);

  if (ourOwnVolume) ourOwnVolume->SetActive(true);
  world().Destroy(probe);
  if (floorManager) floorManager->SetupFloor();
}

}  // namespace game
