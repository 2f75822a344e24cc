#pragma once
// An axis-aligned screen rectangle in pixels, (0, 0) at the top left, y growing downward.
#include "platform/math/MathUtil.h"

namespace platform {

struct Rect {
  Vec2 min{0.f};
  Vec2 max{0.f};

  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

}  // namespace platform
