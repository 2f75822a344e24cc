#pragma once
// A text label laid out in the UiRect of its entity (font size in reference pixels).
#include <string>

#include "platform/core/Component.h"
#include "platform/math/MathUtil.h"

namespace platform {

class UiText : public Component {
 public:
  enum class Align { Left, Center, Right };

  UiText() = default;
  explicit UiText(std::string t, float size = 24.f, Align a = Align::Left) : text(std::move(t)), fontSize(size), align(a) {}

  std::string text;
  Color color{1.f};
  float fontSize = 24.f;
  Align align = Align::Left;
};

}  // namespace platform
