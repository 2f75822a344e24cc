#pragma once
// A pressable control; its label is a UiText on the same entity or a child.
#include <functional>

#include "platform/ui/UiControl.h"

namespace platform {

class UiText;

class UiButton : public UiControl {
 public:
  UiButton() = default;
  explicit UiButton(std::function<void()> action) : onClick(std::move(action)) {}

  std::function<void()> onClick;
  // Runs onClick when the button is interactable, active and enabled; true if it ran.
  bool Press();
  UiText* Label() const;
};

}  // namespace platform
