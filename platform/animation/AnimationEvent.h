#pragma once
#include <string>

namespace platform {

// A named call raised when a clip's play time crosses `time` (seconds into the clip).
struct AnimationEvent {
  float time = 0.f;
  std::string method;
};

}  // namespace platform
