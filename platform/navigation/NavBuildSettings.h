#pragma once
// What a navigation build needs to know about the agents that will walk the mesh, and how
// finely to sample the level. Scene units and degrees.
namespace platform {

struct NavBuildSettings {
  float agentRadius = 0.3f;    // walls are kept this far from the walkable area
  float agentHeight = 1.8f;    // lower headroom is not walkable
  float agentMaxClimb = 0.4f;  // steps up to this height are walkable
  float agentMaxSlope = 45.f;  // degrees
  float cellSize = 0.1f;       // horizontal sampling; clearance rounds up to whole cells
  float cellHeight = 0.1f;     // vertical sampling
};

}  // namespace platform
