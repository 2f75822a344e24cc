#pragma once
// Everything a navigation build is told: the agents that will walk the mesh, how finely
// the level is sampled, and how the walkable area is cut into polygons. Scene units
// (metres), square metres and degrees.
namespace platform {

struct NavBuildSettings {
  float agentRadius = 0.3f;    // walls are kept this far from the walkable area
  float agentHeight = 1.8f;    // lower headroom is not walkable
  float agentMaxClimb = 0.4f;  // steps up to this height are walkable
  float agentMaxSlope = 45.f;  // degrees
  float cellSize = 0.2f;       // horizontal sampling; clearance rounds up to whole cells
  float cellHeight = 0.1f;     // vertical sampling

  // Outlines and polygons.
  float maxEdgeLength = 12.f;           // longer outline edges are split
  float maxSimplificationError = 1.3f;  // how far a simplified outline may stray
  float minRegionArea = 0.5f;           // smaller islands of floor are dropped
  float mergeRegionArea = 4.f;          // smaller regions merge into a neighbour
  int maxVertsPerPolygon = 6;          // 3 to 6
  // The height detail mesh: samples this many cells apart, kept within this many cell
  // heights of the floor.
  float detailSampleCells = 6.f;
  float detailMaxErrorCells = 1.f;
  int queryNodes = 2048;  // search nodes of the mesh queries
};

}  // namespace platform
