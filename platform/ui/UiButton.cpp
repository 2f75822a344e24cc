#include "platform/ui/UiButton.h"

#include "platform/core/Entity.h"
#include "platform/ui/UiText.h"

namespace platform {

bool UiButton::Press() {
  if (!Selectable() || !onClick) return false;
  // Copy first: the action may replace onClick or destroy this button's panel.
  auto action = onClick;
  action();
  return true;
}

UiText* UiButton::Label() const { return entity().GetInChildren<UiText>(); }

}  // namespace platform
