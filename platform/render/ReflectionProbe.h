#pragma once
// Captures its surroundings on demand. Only the request is kept: nothing samples the
// capture yet, so a render is counted, not drawn.
#include "platform/core/Component.h"

namespace platform {

class ReflectionProbe : public Component {
 public:
  void RenderProbe() { ++renders_; }
  int RenderCount() const { return renders_; }

 private:
  int renders_ = 0;
};

}  // namespace platform
