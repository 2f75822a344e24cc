#pragma once
// Re-renders the reflection probe on its object once every everyNthFrame + 1 frames (every
// frame at 0 or below), so a probe set to render on demand stays roughly current.
#include "platform/core/Component.h"

namespace game {

class ReflectionProbeUpdater : public platform::Component {
 public:
  int counter = 0;
  int everyNthFrame = 5;

  void OnFrame() override;
};

}  // namespace game
