#pragma once
// Layout of a widget. Coordinates are in the 1280x720 reference resolution, scaled to the
// screen by its height; (0, 0) is the top left and y grows downward. The anchors pick a
// point (or, when they differ, a stretched area) of the parent's rectangle — the nearest
// parent entity with a UiRect, else the whole screen. `pivot` is the point of this
// rectangle that sits at the anchor plus `position`; `size` is added to the anchored area.
#include "platform/core/Component.h"
#include "platform/math/MathUtil.h"
#include "platform/ui/Rect.h"

namespace platform {

class UiRect : public Component {
 public:
  static constexpr float kReferenceWidth = 1280.f;
  static constexpr float kReferenceHeight = 720.f;

  UiRect() = default;
  UiRect(Vec2 anchorMin_, Vec2 anchorMax_, Vec2 pivot_, Vec2 position_, Vec2 size_)
      : anchorMin(anchorMin_), anchorMax(anchorMax_), pivot(pivot_), position(position_), size(size_) {}

  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 position{0.f};
  Vec2 size{100.f, 30.f};

  Rect ScreenRect(Vec2 screenSize) const;
  // Pixels per reference unit on a screen of this size.
  static float Scale(Vec2 screenSize) { return screenSize.y > 0.f ? screenSize.y / kReferenceHeight : 1.f; }
};

}  // namespace platform
