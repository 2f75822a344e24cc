#pragma once
// A cone-twist joint between two bone bodies. anchor is in this entity's local space;
// axis is the twist axis and swingAxis the first swing axis, both local. Limits in degrees.
// Bullet's cone-twist constraint has no projection; we emulate it: after each step, when
// the two anchor points are further apart than projectionDistance, this body is moved so
// they meet again (its velocity is kept).
#include "platform/math/MathUtil.h"
#include "platform/physics/Joint.h"

namespace platform {

class RagdollJoint : public Joint {
 public:
  Vec3 anchor{0.f};
  Vec3 axis{1.f, 0.f, 0.f};
  Vec3 swingAxis{0.f, 1.f, 0.f};
  float lowTwistLimit = -20.f;
  float highTwistLimit = 70.f;
  float swing1Limit = 30.f;
  float swing2Limit = 30.f;
  bool enableProjection = true;
  float projectionDistance = 0.1f;

 protected:
  std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b, bool bIsWorld) override;
  void AfterStep(RigidBody& self, RigidBody* other) override;

 private:
  Vec3 anchorInOther_{0.f};  // the anchor in the other body's frame when made
};

}  // namespace platform
