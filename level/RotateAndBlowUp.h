#pragma once
// Spins its object about its own up axis at an adjustable speed (negative turns the other
// way).
#include "platform/core/Component.h"

namespace game {

class RotateAndBlowUp : public platform::Component {
 public:
  float rotationSpeed = 50.f;  // degrees a second
  void OnFrame() override;
};

}  // namespace game
