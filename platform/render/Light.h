#pragma once
// A light: directional (along its entity's forward), point, or spot (cone of spotAngle
// degrees around its forward). Off while disabled.
#include "platform/core/Component.h"
#include "platform/math/MathUtil.h"

namespace platform {

class Light : public Component {
 public:
  enum class Type { Directional, Point, Spot };

  Light() = default;
  explicit Light(Type t, Color c = Color(1.f), float i = 1.f, float r = 10.f) : type(t), color(c), intensity(i), range(r) {}

  Type type = Type::Point;
  Color color{1.f};
  float intensity = 1.f;
  float range = 10.f;
  float spotAngle = 30.f;
};

}  // namespace platform
