#pragma once
// World-space triangles for a navigation build, grouped by the mesh they came from. Each
// group is built as a closed solid: what it encloses is not walkable, even where its faces
// alone would leave headroom (the floor inside a pillar taller than the agent).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/MathUtil.h"

namespace platform {

struct NavGeometry {
  std::vector<Vec3> positions;
  std::vector<uint32_t> indices;  // three per triangle; a walkable one faces +Y
  // Per mesh, how many indices there are up to its end; indices after the last end form
  // one more mesh.
  std::vector<size_t> meshEnds;

  // Closes the mesh whose triangles were added since the last call (none: no group).
  void EndMesh() {
    const size_t start = meshEnds.empty() ? 0 : meshEnds.back();
    if (indices.size() > start) meshEnds.push_back(indices.size());
  }
};

}  // namespace platform
