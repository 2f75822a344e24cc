#pragma once
// What the event system can select: buttons and sliders.
#include "platform/core/Component.h"

namespace platform {

class UiControl : public Component {
 public:
  bool interactable = true;
  bool Selectable() const { return interactable && IsActiveAndEnabled(); }
};

}  // namespace platform
