#pragma once
// One room of a dungeon: its position is the room origin (where ammunition respawns and
// enemies are placed). The door scan opens a doorway on every side where a ray finds a
// neighbouring room's volume and keeps the wall elsewhere, then lays the room's floor.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsLayers.h"

namespace game {

class FloorManager;

class RoomManager : public platform::Component {
 public:
  using EntityRef = platform::Ref<platform::Entity>;

  int MaxZombiesAllowed = 4;

  // The sixteen side pieces (editor); any may be unset.
  EntityRef NorthWall, NorthDoor, NorthWallNavMesh, NorthDoorNavMesh;
  EntityRef SouthWall, SouthDoor, SouthWallNavMesh, SouthDoorNavMesh;
  EntityRef EastWall, EastDoor, EastWallNavMesh, EastDoorNavMesh;
  EntityRef WestWall, WestDoor, WestWallNavMesh, WestDoorNavMesh;

  // A neighbour's volume was found on that side; never cleared.
  bool northDoorExists = false, southDoorExists = false, eastDoorExists = false, westDoorExists = false;
  // While false, the side's wall and wall twin are left as they are.
  bool hasNorthDoor = true, hasSouthDoor = true, hasEastDoor = true, hasWestDoor = true;

  EntityRef ourOwnVolume;              // editor, required
  platform::LayerMask Volumes = 0;     // editor: the layers of the room volumes

  void DetermineDoorLocations();

 private:
  platform::Ref<FloorManager> floorManager;
};

}  // namespace game
