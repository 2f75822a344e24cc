/*
 * Moves a UI message upward and fades its text each frame, having booked its own destruction at
 * start.
 */
#include "content/RisingMessage.h"

#include "platform/core/World.h"
#include "platform/math/MathUtil.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace content {
using namespace platform;

void RisingMessage::OnStart() {
  if (auto* label = entity().GetInChildren<UiText>()) startAlpha_ = label->color.a;
  world().Destroy(entity(), lifetime);
}

void RisingMessage::OnFrame() {
  const float dt = DeltaTime();
  age_ += dt;
  if (auto* rect = entity().Get<UiRect>()) rect->position.y -= riseSpeed * dt;
  if (auto* label = entity().GetInChildren<UiText>()) {
    // With the defaults, opacity holds until 1.2 s; at 1.6 s the ratio is 0.4 / 0.8, half of
    // startAlpha_.
    const float left = lifetime - age_;
    label->color.a = startAlpha_ * (fadeTime > 0.f ? Clamp01(left / fadeTime) : 1.f);
  }
}

}  // namespace content
