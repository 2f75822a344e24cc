#pragma once
// A zombie's gib parts and the first level's pile of corpses that throws them out.
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Template.h"

namespace content {

// Head, torso, two arms, two legs. Each is an empty root (at the spawner) holding one
// part posed as on a standing zombie, with its rigid body and collider on its own object
// on the enemy layer, so weapons hit it and it lands on the floor.
const std::vector<platform::Template>& ZombieGibTemplates();

struct GibPileLayout {
  platform::Vec3 spawner;       // where the gibs burst from, on the floor
  platform::Vec3 triggerCentre; // the volume the player walks into
  platform::Vec3 triggerSize;
};

// Corpses heaped behind the spawner (towards +Z), the spawner, and a trigger that calls
// its SpawnParts when the player enters. Returns the spawner.
platform::Entity& BuildGibPile(platform::World& world, const GibPileLayout& layout);

}  // namespace content
