#pragma once
// Makes the light on its object flicker like a torch: its intensity is a base drawn at the
// start step plus twice a 2-D noise value sampled at a point that drifts round a small
// closed loop, so each torch repeats its own flicker about every 2 pi seconds.
#include "platform/core/Component.h"

namespace game {

class TorchAnimatedLight : public platform::Component {
 public:
  float x = 0.f;
  float y = 0.f;
  float startingIntensity = 0.f;
  float angle = 0.f;  // radians: the time since the start step

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace game
