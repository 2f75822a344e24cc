/*
 * Resolves a layout to pixels by recursing up the parents first, since anchors are fractions of
 * the parent's rectangle.
 */
#include "platform/ui/UiRect.h"

#include "platform/core/Entity.h"

namespace platform {

Rect UiRect::ScreenRect(Vec2 screenSize) const {
  Rect parent{Vec2(0.f), screenSize};
  if (Entity* p = entity().Parent())
    if (const UiRect* pr = p->GetInParent<UiRect>()) parent = pr->ScreenRect(screenSize);
  const float scale = Scale(screenSize);
  const Vec2 aMin = parent.min + anchorMin * parent.Size();
  const Vec2 aMax = parent.min + anchorMax * parent.Size();
  const Vec2 sz = (aMax - aMin) + size * scale;
  const Vec2 pivotAt = aMin + (aMax - aMin) * pivot + position * scale;
  Rect r;
  // The defaults on a 1280x720 screen put the pivot at (640, 360), so min is (590, 345).
  r.min = pivotAt - sz * pivot;
  r.max = r.min + sz;
  return r;
}

}  // namespace platform
