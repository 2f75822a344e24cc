#pragma once
// Turns a body about the vertical and pitches a head toward the nearest visible enemy
// collider within a short range, when it lies inside a narrow cone ahead of the head.
// Nothing else in the game calls it; it acts where a scene puts it and fills in its
// references. It holds its own pitch (xRotation), starting level, and replaces the head's
// local rotation on every frame with a target; frames without one change nothing.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsLayers.h"

namespace platform {
class Entity;
}

namespace game {

class AutoAimFPS : public platform::Component {
 public:
  platform::Ref<platform::Entity> playerBody;  // turned about the world vertical (yaw)
  platform::Ref<platform::Entity> playerHead;  // local rotation holds the pitch; search centre, ray origin, cone axis
  float aimAssistRange = 5.f;                  // search radius and visibility ray length
  platform::LayerMask enemyLayer = 0;          // what the search finds
  float aimSpeed = 5.f;                        // blend rate, per second
  float maxVerticalAngle = 80.f;               // pitch limit up and down, degrees
  float aimThreshold = 0.95f;                  // least cosine between the head's forward and the target
  float xRotation = 0.f;                       // the pitch held and written to the head, degrees

  void OnFrame() override { AutoAimTarget(); }

 private:
  void AutoAimTarget();
  bool IsTargetVisible(const platform::Entity& candidate);
  void AimAtTarget(const platform::Entity& target);
};

}  // namespace game
