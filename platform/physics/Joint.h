#pragma once
// Base of the joints. A joint sits on an entity with a body and ties it to connectedBody
// (or to the world when connectedBody was never set). It is made in the simulation once
// both bodies are there; if the connected body is destroyed the joint does nothing.
#include <limits>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class btTypedConstraint;
class btRigidBody;

namespace platform {

class PhysicsWorld;
class RigidBody;

class Joint : public Component {
 public:
  Joint();
  ~Joint() override;
  Ref<RigidBody> connectedBody;
  // Impulse per step above which the joint breaks, divided by the step: a force in newtons.
  float breakForce = std::numeric_limits<float>::infinity();
  bool IsBroken() const { return broken_; }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Frames are taken from the bodies' current poses, so the joint holds them as they are.
  virtual std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b, bool bIsWorld) = 0;
  // After each step (projection).
  virtual void AfterStep(RigidBody& /*self*/, RigidBody* /*other*/) {}

 private:
  friend class PhysicsWorld;
  PhysicsWorld* physics_ = nullptr;
  std::unique_ptr<btTypedConstraint> constraint_;
  RigidBody* builtA_ = nullptr;
  RigidBody* builtB_ = nullptr;
  bool inWorld_ = false;
  bool broken_ = false;
};

}  // namespace platform
