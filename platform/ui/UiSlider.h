#pragma once
// A horizontal slider between minValue and maxValue.
#include <functional>

#include "platform/math/MathUtil.h"
#include "platform/ui/UiControl.h"

namespace platform {

class UiSlider : public UiControl {
 public:
  float minValue = 0.f;
  float maxValue = 1.f;
  // Fraction of the range one left/right step moves.
  float stepFraction = 0.1f;
  std::function<void(float)> onValueChanged;

  float Value() const { return Clamp(value_, Lo(), Hi()); }
  // Clamped to the range; onValueChanged runs when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v) { value_ = Clamp(v, Lo(), Hi()); }
  // Position of the value in the range, 0..1.
  float NormalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * Clamp01(t)); }
  // One step to the right (+1) or left (-1).
  void Step(int direction);

 private:
  float Lo() const { return minValue < maxValue ? minValue : maxValue; }
  float Hi() const { return minValue < maxValue ? maxValue : minValue; }
  float value_ = 0.f;
};

}  // namespace platform
