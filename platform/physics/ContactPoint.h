#pragma once
#include "platform/math/MathUtil.h"

namespace platform {

// One point of a contact. The normal points from the other collider toward this one;
// separation is negative while the two interpenetrate.
struct ContactPoint {
  Vec3 point{0.f};
  Vec3 normal{0.f};
  float separation = 0.f;
};

}  // namespace platform
