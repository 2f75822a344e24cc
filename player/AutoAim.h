#pragma once
// Turns a gun barrel toward whatever enemy lies under the centre of a camera's view, and
// straight back to the camera's facing when none does. Nothing else in the game calls it;
// it acts where a scene puts it and fills in its references.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsLayers.h"

namespace platform {
class Camera;
class Entity;
}  // namespace platform

namespace game {

class AutoAim : public platform::Component {
 public:
  platform::LayerMask enemyLayer = 0;       // what the view ray tests
  platform::Ref<platform::Entity> gunBarrel;  // turned; its forward axis is the barrel's
  platform::Ref<platform::Camera> fpsCamera;  // whose position and forward make the view ray
  float aimSpeed = 5.f;                       // blend rate, per second

  void OnFrame() override { AutoAimTarget(); }

 private:
  void AutoAimTarget();
};

}  // namespace game
