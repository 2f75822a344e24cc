#pragma once
// Turns its entity smoothly toward lookAt every frame (a virtual camera's aim).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class Entity;

class CameraRig : public Component {
 public:
  // Late, so the target has already moved this frame.
  static constexpr int kOrder = 800;

  Ref<Entity> lookAt;
  float turnSpeed = 2.f;  // higher turns faster; the gap shrinks by e^-turnSpeed per second

  void OnFrame() override;
};

}  // namespace platform
