#pragma once
// The small enums shared by the physics components, and the layer masks.
#include <cstdint>

#include "platform/physics/PhysicsLayers.h"

namespace platform {

enum class ForceMode {
  Force,           // newtons, accumulated and applied over the next step (F*h/m)
  Impulse,         // newton-seconds, at once (p/m)
  VelocityChange,  // metres/second, at once, ignores mass
  Acceleration     // metres/second^2 over the next step, ignores mass
};

// Bullet offers one continuous scheme (swept-sphere CCD); every continuous mode maps to it.
enum class CollisionDetection { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

}  // namespace platform
