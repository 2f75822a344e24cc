#pragma once
// A gib part: weapons call TakeDamage to knock it away from the player. It has no health
// and counts for nothing.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class RigidBody;
}

namespace game {

class ZombiePart : public platform::Component {
 public:
  void OnCreate() override;
  void TakeDamage();

 private:
  platform::Ref<platform::Entity> player;
  platform::Ref<platform::RigidBody> thisRigidbody;
};

}  // namespace game
