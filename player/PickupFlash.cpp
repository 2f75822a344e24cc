/*
 * Keeps the image invisible until Flash lifts its alpha, then lowers it each frame to zero.
 */
#include "player/PickupFlash.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/ui/UiImage.h"

using namespace platform;

namespace game {

void PickupFlash::OnCreate() {
  Expose("Flash", &PickupFlash::Flash);
  if (UiImage* image = entity().Get<UiImage>()) image->color.a = 0.f;
}

void PickupFlash::Flash() {
  if (UiImage* image = entity().Get<UiImage>()) image->color.a = peakAlpha;
}

void PickupFlash::OnFrame() {
  UiImage* image = entity().Get<UiImage>();
  if (!image || image->color.a <= 0.f) return;
  // With the defaults, a 0.1 s frame removes 0.35 * 0.1 / 0.3, about 0.117. A zero fade time
  // avoids the division.
  const float step = fadeSeconds > 0.f ? peakAlpha * DeltaTime() / fadeSeconds : 1.f;
  image->color.a = std::max(0.f, image->color.a - step);
}

}  // namespace game
