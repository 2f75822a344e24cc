/*
 * Cuts an image's rectangle down to its filled fraction, keeping the left edge.
 */
#include "platform/ui/UiImage.h"

#include "platform/core/Entity.h"
#include "platform/ui/UiRect.h"

namespace platform {

Rect UiImage::FillRect(Vec2 screenSize) const {
  const UiRect* layout = entity().Get<UiRect>();
  Rect r = layout ? layout->ScreenRect(screenSize) : Rect{Vec2(0.f), screenSize};
  // 200 pixels wide at fillAmount 0.25 draws 50.
  r.max.x = r.min.x + r.Width() * Clamp01(fillAmount);
  return r;
}

}  // namespace platform
