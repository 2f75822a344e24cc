#pragma once
// On the menu's virtual-camera rig: every `period` seconds the rig's look target moves to
// the midpoint of the last adjacent pair of the menu's enemies that stand apart, 1.5
// above it ((0, 1.5, 0) when there is no such pair).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/MathUtil.h"

namespace platform {
class CameraRig;
}

namespace game {

class Enemy;

class MainMenuCamera : public platform::Component {
 public:
  // Found once at the start step, never refreshed.
  std::vector<platform::Ref<Enemy>> zombies;
  float timer = 0.f;
  const float period = 5.f;
  platform::Ref<platform::Entity> lookAt;

  void OnStart() override;
  void OnFrame() override;

  platform::CameraRig* thisCamera() const;

 private:
  platform::Vec3 FindLookPosition() const;
};

}  // namespace game
