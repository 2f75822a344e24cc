#pragma once
// One thing the UI wants drawn this frame, in screen pixels; the renderer paints these.
#include <string>

#include "platform/math/MathUtil.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiText.h"

namespace platform {

class Component;

struct UiDrawCommand {
  enum class Kind { Fill, Outline, Text };
  Kind kind = Kind::Fill;
  Rect rect;
  Color color{1.f};
  std::string text;
  float fontPixels = 0.f;
  UiText::Align align = UiText::Align::Left;
  const Component* source = nullptr;
};

}  // namespace platform
