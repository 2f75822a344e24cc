#pragma once
// The exact height of the walkable triangles a mesh was built from. Recast rounds heights
// up to whole cells; agents and nearest points take their height from here instead, so an
// entity's origin sits on the floor itself.
#include <optional>
#include <vector>

#include "platform/math/MathUtil.h"

namespace platform {

class NavGround {
 public:
  void Clear();
  // verts: x, y, z per vertex; tris: three indices per triangle; walkable: one per triangle.
  void Build(const std::vector<float>& verts, const std::vector<int>& tris,
             const std::vector<unsigned char>& walkable);
  // Height of the walkable surface straight above or below p that is nearest p.y, when it
  // is no further than `reach`.
  std::optional<float> HeightAt(Vec3 p, float reach) const;

 private:
  static constexpr float kCell = 2.f;
  std::vector<Vec3> corners_;      // three per triangle
  std::vector<int> cellStart_;     // per cell, into cellTris_; one extra at the end
  std::vector<int> cellTris_;
  float minX_ = 0.f, minZ_ = 0.f;
  int width_ = 0, depth_ = 0;
};

}  // namespace platform
