#pragma once
// Builds the world's navigation mesh from the level's geometry: the triangles of every
// enabled MeshRenderer on an active entity whose layer is in `layers`, read in world space
// at the moment Build() is called (so renderers shown just for the build count). Each
// renderer's mesh counts as a solid: nothing inside a closed mesh is walkable, so a level
// made of one hollow mesh (floor and ceiling together) would be filled in.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/navigation/NavBuildSettings.h"
#include "platform/physics/PhysicsLayers.h"

namespace platform {

class NavSurface : public Component {
 public:
  NavBuildSettings settings;
  LayerMask layers = kAllLayers;

  // Synchronous; replaces the world's mesh (agents are placed again and re-plan). False,
  // with a log line, when nothing walkable was found.
  bool Build();
};

}  // namespace platform
