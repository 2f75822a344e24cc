/*
 * Draws every value from the one generator gen_, so the seed and the order of calls fix the
 * sequence. The sphere and circle pickers redraw until a point falls inside, so the number of
 * draws they use varies.
 */
#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>

namespace platform {

int Random::Int(int a, int b) {
  if (b <= a) return a;
  // Span as 64-bit so Int(INT_MIN, INT_MAX) does not overflow.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  std::uniform_int_distribution<uint64_t> d(0, span - 1);
  return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(d(gen_)));
}

float Random::Float(float a, float b) {
  // gen_() spans [0, 2^32 - 1] inclusive, so both ends can come up.
  const double u = static_cast<double>(gen_()) / static_cast<double>(std::mt19937::max());
  const float v = static_cast<float>(a + (static_cast<double>(b) - a) * u);
  // Rounding to float can land just past an end; the clamp keeps the promised range.
  return std::clamp(v, std::min(a, b), std::max(a, b));
}

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    const Vec3 p(Float(-1.f, 1.f), Float(-1.f, 1.f), Float(-1.f, 1.f));
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

Vec3 Random::OnUnitSphere() {
  for (;;) {
    const Vec3 p = InsideUnitSphere();
    const float l = glm::length(p);
    // Points too near the centre are redrawn, as they give no dependable direction.
    if (l > 1e-4f) return p / l;
  }
}

Vec2 Random::InsideUnitCircle() {
  for (;;) {
    const Vec2 p(Float(-1.f, 1.f), Float(-1.f, 1.f));
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

}  // namespace platform
