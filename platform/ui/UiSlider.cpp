/*
 * Changes a slider's value within its range and reports real changes to onValueChanged.
 */
#include "platform/ui/UiSlider.h"

#include <cmath>

namespace platform {

void UiSlider::SetValue(float v) {
  const float before = Value();
  value_ = Clamp(v, Lo(), Hi());
  if (Value() != before && onValueChanged) onValueChanged(Value());
}

float UiSlider::NormalizedValue() const {
  const float range = maxValue - minValue;
  return std::fabs(range) < 1e-9f ? 0.f : (Value() - minValue) / range;
}

void UiSlider::Step(int direction) {
  if (!Selectable()) return;
  // With minValue above maxValue the product turns negative, so a step right still moves towards
  // maxValue.
  SetValue(Value() + static_cast<float>(direction) * (maxValue - minValue) * stepFraction);
}

}  // namespace platform
