/*
 * Builds a Bullet cone-twist constraint from the joint's anchor, axes and limits, then closes
 * anchor gaps after each step. Build records where the anchor lies in the other body's frame, and
 * AfterStep compares that stored point with this body's own anchor. It therefore relies on Build
 * having run first.
 */
#include "platform/physics/RagdollJoint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/Entity.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/RigidBody.h"

namespace platform {

std::unique_ptr<btTypedConstraint> RagdollJoint::Build(btRigidBody& a, btRigidBody& b, bool bIsWorld) {
  const btTransform ta = a.getWorldTransform();
  const btTransform tb = bIsWorld ? btTransform::getIdentity() : b.getWorldTransform();
  // Anchor in the body frame (the entity's, scale included).
  const Vec3 anchorWorld = entity().TransformPoint(anchor);
  const btVector3 anchorA = ta.inverse() * ToBt(anchorWorld);
  const Vec3 x = SafeNormalize(axis);
  // swingAxis need not be perpendicular to axis: z comes from both, and y is then rebuilt from z
  // and x.
  Vec3 z = glm::cross(x, SafeNormalize(swingAxis));
  // Parallel axes leave no usable z. The small y offset covers a twist axis along Z, where the
  // fallback cross product is zero too and the result becomes (0, 1, 0).
  z = glm::length(z) > 1e-5f ? glm::normalize(z) : glm::normalize(glm::cross(x, Vec3(0.f, 0.f, 1.f)) + Vec3(0.f, 1e-4f, 0.f));
  const Vec3 y = glm::cross(z, x);
  btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  btTransform frameA(basis, anchorA);
  const btTransform frameB = tb.inverse() * ta * frameA;
  anchorInOther_ = ToVec(frameB.getOrigin());
  // Bullet's twist range is symmetric: centre it between the low and high limits.
  const float mid = glm::radians(0.5f * (lowTwistLimit + highTwistLimit));
  // Limits of -20 and 70 degrees give a centre of 25 and a half-range of 45.
  const float span = glm::radians(0.5f * std::abs(highTwistLimit - lowTwistLimit));
  btTransform twisted = frameA;
  twisted.setBasis(frameA.getBasis() * btMatrix3x3(btQuaternion(btVector3(1, 0, 0), mid)));
  auto c = std::make_unique<btConeTwistConstraint>(a, b, twisted, frameB);
  c->setLimit(glm::radians(swing1Limit), glm::radians(swing2Limit), span);
  return c;
}

void RagdollJoint::AfterStep(RigidBody& self, RigidBody* other) {
  if (!enableProjection) return;
  // The entity still has its pose from before the step, so its anchor offset is unrotated and
  // reapplied to the body's new pose.
  const Vec3 here = self.BodyPosition() + self.BodyRotation() * (glm::inverse(entity().Rotation()) *
                                                                  (entity().TransformPoint(anchor) - entity().Position()));
  const Vec3 there = other ? other->BodyPosition() + other->BodyRotation() * anchorInOther_ : anchorInOther_;
  const Vec3 gap = there - here;
  if (glm::length(gap) <= projectionDistance) return;
  btRigidBody& b = *self.body_;
  btTransform t = b.getWorldTransform();
  t.setOrigin(t.getOrigin() + ToBt(gap));
  b.setWorldTransform(t);
  b.setInterpolationWorldTransform(t);
}

}  // namespace platform
