#pragma once
// A spike: thrusts along its forward axis for one second, then stops dead and hangs where
// it is. It sticks in anything it strikes; a hit zone it strikes is pinned to it with a
// fixed joint, its enemy dies at once and the body is pushed along the spike's flight.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {
class FixedJoint;
struct Contact;
}  // namespace platform

namespace game {

class SpikeProjectile : public platform::Component {
 public:
  float spikeLaunchPower = 100.f;  // thrust in powered flight
  float spikeAttachPower = 100.f;  // push on the body it pins
  bool isExpended = false;         // powered flight is over (stopped or pinned)
  bool isAttached = false;         // pinned to a hit zone
  platform::Ref<platform::FixedJoint> joint;  // the pin, on the hit zone's object
  float duration = 1.f;            // seconds of powered flight left
  platform::Vec3 dir{0.f};         // forward axis when created: the push follows it
  platform::Template BloodParticles;  // created where it pins a body
  platform::ForceMode thisForceMode = platform::ForceMode::Force;

  void OnCreate() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnCollided(const platform::Contact& contact) override;

 private:
  void StopSpike();
  void Thud();  // the sound of striking something, when the spike carries one
};

}  // namespace game
