#pragma once
// Layer masks and the small enums shared by the physics components.
#include <cstdint>

namespace platform {

using LayerMask = uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
// Layer 2 holds detector volumes; plain rays look through them.
constexpr LayerMask kDefaultRaycastLayers = ~(1u << 2);
constexpr LayerMask LayerBit(int layer) { return 1u << layer; }

enum class ForceMode {
  Force,           // newtons, accumulated and applied over the next step (F*h/m)
  Impulse,         // newton-seconds, at once (p/m)
  VelocityChange,  // metres/second, at once, ignores mass
  Acceleration     // metres/second^2 over the next step, ignores mass
};

// Bullet offers one continuous scheme (swept-sphere CCD); every continuous mode maps to it.
enum class CollisionDetection { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

}  // namespace platform
