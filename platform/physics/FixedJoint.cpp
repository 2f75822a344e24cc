/*
 * Builds a constraint that locks two bodies at their current relative pose.
 */
#include "platform/physics/FixedJoint.h"

#include <btBulletDynamicsCommon.h>

namespace platform {

std::unique_ptr<btTypedConstraint> FixedJoint::Build(btRigidBody& a, btRigidBody& b, bool bIsWorld) {
  const btTransform ta = a.getWorldTransform();
  const btTransform tb = bIsWorld ? btTransform::getIdentity() : b.getWorldTransform();
  // B's pose in A's space: unrotated, A at x=3 and B at x=5 give +2.
  const btTransform frameA = ta.inverse() * tb;
  return std::make_unique<btFixedConstraint>(a, b, frameA, btTransform::getIdentity());
}

}  // namespace platform
