#pragma once
// How the crowd that moves every NavAgent steers: one set of values for every agent,
// applied when an agent is placed and refreshed every frame.
namespace platform {

struct NavCrowdSettings {
  int initialCapacity = 64;   // agents; a full crowd doubles
  float maxAgentRadius = 1.f;
  // Avoidance looks no further than this many agent radii; paths are shortcut this far.
  float collisionRangeRadii = 12.f;
  float optimizeRangeRadii = 30.f;
  float separationWeight = 2.f;
  // Velocity sampling of the obstacle avoidance.
  float avoidanceVelocityBias = 0.5f;
  int avoidanceDivisions = 7;
  int avoidanceRings = 2;
  int avoidanceDepth = 3;
  // A new destination this close to the current one slides the path's end instead of
  // searching again, so a target that moves a little every frame does not restart the path.
  float slideTargetReach = 1.f;
  float sameTarget = 1e-3f;   // a destination set again within this is the same one
  float movedByHand = 1e-3f;  // an entity moved further than this off its agent is re-placed
};

}  // namespace platform
