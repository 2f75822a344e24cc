#pragma once
// The six planes of a camera's view volume, taken from its view-projection matrix (OpenGL
// clip space), for throwing out draws that cannot reach the screen.
#include <array>

#include "platform/math/MathUtil.h"

namespace platform {

class Frustum {
 public:
  explicit Frustum(const Mat4& viewProjection);
  // False only when the sphere lies wholly outside one of the planes.
  bool Sees(Vec3 centre, float radius) const;

 private:
  std::array<Vec4, 6> planes_;  // xyz inward normal (unit), w offset
};

}  // namespace platform
