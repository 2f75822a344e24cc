#pragma once
// Scene-wide look: fog and ambient light. Game code sets it; the renderer reads it.
#include "platform/core/WorldService.h"
#include "platform/math/MathUtil.h"

namespace platform {

class World;

class RenderSettings : public WorldService {
 public:
  explicit RenderSettings(World&) {}
  bool fog = true;
  float fogDensity = 0.05f;  // exponential fog
  Color fogColor{0.05f, 0.05f, 0.06f, 1.f};
  Color ambient{0.25f, 0.25f, 0.28f, 1.f};
  Color clearColor{0.02f, 0.02f, 0.03f, 1.f};
};

}  // namespace platform
