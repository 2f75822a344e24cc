#pragma once
// The second label kind of the statistics panels; drawn like any other text.
#include "platform/ui/UiText.h"

namespace platform {

class UiStatsText : public UiText {
 public:
  using UiText::UiText;
};

}  // namespace platform
