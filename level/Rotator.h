#pragma once
// Spins its object about its own up axis at a fixed 180 degrees a second. Hit zones put one
// on every blood pivot so the gush sweeps around the stump.
#include "platform/core/Component.h"

namespace game {

class Rotator : public platform::Component {
 public:
  static constexpr float kDegreesPerSecond = 180.f;
  void OnFrame() override;
};

}  // namespace game
