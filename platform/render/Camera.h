#pragma once
// Looks along its entity's forward (+Z) with +X to the right of the screen and +Y up. Of
// the active, enabled cameras, the most recently enabled one draws.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/MathUtil.h"

namespace platform {

class Camera : public Component {
 public:
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClip = 0.1f;
  float farClip = 500.f;

  void OnEnable() override;
  uint64_t EnableStamp() const { return enableStamp_; }

  Mat4 ViewMatrix() const;
  // OpenGL clip space (depth -1..1).
  Mat4 ProjectionMatrix(float aspect) const;
  // Pixel position (top-left origin) and view depth of a world point; depth <= 0 is behind.
  Vec3 WorldToScreenPoint(Vec3 world, Vec2 screenSize) const;

 private:
  uint64_t enableStamp_ = 0;
};

}  // namespace platform
