#pragma once
// The world's seedable uniform generator.
#include <cstdint>
#include <random>

#include "platform/math/MathUtil.h"

namespace platform {

class Random {
 public:
  explicit Random(uint32_t seed = 0) : gen_(seed) {}
  void Seed(uint32_t seed) { gen_.seed(seed); }

  // a, a+1, ..., b-1; a itself when b <= a (so Int(2, 1) is 2 and Int(3, 3) is 3).
  int Int(int a, int b);
  // Uniform over [min(a,b), max(a,b)], both ends included.
  float Float(float a, float b);
  float Value() { return Float(0.f, 1.f); }
  Vec3 InsideUnitSphere();
  Vec3 OnUnitSphere();
  Vec2 InsideUnitCircle();

 private:
  std::mt19937 gen_;
};

}  // namespace platform
