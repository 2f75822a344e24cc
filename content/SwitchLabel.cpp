/*
 * Rewrites the button's text from a polled state callback, leaving it untouched when none is set.
 */
#include "content/SwitchLabel.h"

#include "platform/core/Entity.h"
#include "platform/ui/UiText.h"

namespace content {

void SwitchLabel::Show() {
  if (!state) return;
  if (auto* label = entity().GetInChildren<platform::UiText>()) label->text = caption + (state() ? ": On" : ": Off");
}

}  // namespace content
