/*
 * Wraps one Bullet body and registers it with the physics world over the component's lifetime.
 * Continuous forces are gathered in fields that PhysicsStep applies and clears, while impulses and
 * velocity changes reach the Bullet body at once. Changes to mass, kinematic state or collision
 * detection go through Restructure, which has the world rebuild a registered body.
 */
#include "platform/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldDetail.h"

namespace platform {

RigidBody::RigidBody() {
  emptyShape_ = std::make_unique<btEmptyShape>();
  // There is no motion state, so poses are exchanged through the world transform. The empty shape
  // lets the body exist, and accept setter calls, before it has any colliders.
  btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, emptyShape_.get(), btVector3(1, 1, 1));
  body_ = std::make_unique<btRigidBody>(info);
  body_->setUserIndex(physics_detail::kBodyObject);
  body_->setUserPointer(this);
}

RigidBody::~RigidBody() {
  if (physics_ && registered_) physics_->RemoveBody(*this);
}

void RigidBody::Restructure() {
  if (physics_ && registered_) physics_->RebuildBody(*this);
}

void RigidBody::SetMass(float mass) {
  // Bullet treats zero mass as static, so a mass of 0 becomes 0.0001 and the body stays dynamic.
  mass_ = std::max(1e-4f, mass);
  Restructure();
}

void RigidBody::SetKinematic(bool on) {
  if (kinematic_ == on) return;
  kinematic_ = on;
  Restructure();
}

void RigidBody::SetUseGravity(bool on) {
  useGravity_ = on;
  body_->activate(true);
}

Vec3 RigidBody::Velocity() const {
  return kinematic_ ? kinematicVelocity_ : ToVec(body_->getLinearVelocity());
}

void RigidBody::SetVelocity(Vec3 v) {
  // A kinematic body's velocity is derived from its entity's movement in PhysicsStep, so a written
  // one is ignored.
  if (kinematic_) return;
  body_->setLinearVelocity(ToBt(v));
  body_->activate(true);
}

Vec3 RigidBody::AngularVelocity() const { return ToVec(body_->getAngularVelocity()); }

void RigidBody::SetAngularVelocity(Vec3 w) {
  if (kinematic_) return;
  body_->setAngularVelocity(ToBt(w));
  body_->activate(true);
}

void RigidBody::SetCollisionDetection(CollisionDetection mode) {
  detection_ = mode;
  Restructure();
}

void RigidBody::AddForce(Vec3 f, ForceMode mode) {
  if (kinematic_) return;
  switch (mode) {
    case ForceMode::Force: force_ += f; break;
    // Scaled by the mass at the time of the call: an acceleration of 3 on mass 2 queues a force of
    // 6.
    case ForceMode::Acceleration: force_ += f * mass_; break;
    case ForceMode::Impulse: body_->applyCentralImpulse(ToBt(f)); break;
    case ForceMode::VelocityChange: body_->setLinearVelocity(body_->getLinearVelocity() + ToBt(f)); break;
  }
  body_->activate(true);
}

void RigidBody::AddTorque(Vec3 t, ForceMode mode) {
  if (kinematic_) return;
  switch (mode) {
    case ForceMode::Force: torque_ += t; break;
    // Kept apart from torque_ because it ignores inertia: PhysicsStep adds it times h straight to
    // the angular velocity.
    case ForceMode::Acceleration: angularAcceleration_ += t; break;
    case ForceMode::Impulse:
      // The world-space inertia depends on the current rotation, so it is refreshed before the
      // impulse uses it.
      body_->updateInertiaTensor();
      body_->applyTorqueImpulse(ToBt(t));
      break;
    case ForceMode::VelocityChange: body_->setAngularVelocity(body_->getAngularVelocity() + ToBt(t)); break;
  }
  body_->activate(true);
}

void RigidBody::AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
  const Vec3 pos = BodyPosition();
  const float dist = glm::length(pos - centre);
  float falloff = 1.f;
  if (radius > 0.f) {
    if (dist >= radius) return;
    // With radius 10 and distance 4, a force of 100 is applied as 60.
    falloff = 1.f - dist / radius;
  }
  // Lowering the centre tilts only the direction; the fall-off above uses the real centre.
  Vec3 dir = pos - (centre - kUp * upwardsModifier);
  dir = glm::length(dir) > 1e-6f ? glm::normalize(dir) : kUp;
  AddForce(dir * (force * falloff), mode);
}

void RigidBody::Sleep() {
  if (kinematic_) return;
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  // Anything left queued here would wake the body again in the next PhysicsStep.
  force_ = torque_ = angularAcceleration_ = Vec3(0.f);
  body_->setActivationState(ISLAND_SLEEPING);
}

bool RigidBody::IsSleeping() const { return body_->getActivationState() == ISLAND_SLEEPING; }
void RigidBody::WakeUp() { body_->activate(true); }

void RigidBody::SetFreezeRotation(bool on) {
  freezeRotation_ = on;
  body_->setAngularFactor(on ? 0.f : 1.f);
  // The zero angular factor blocks new spin but does not remove spin the body already has.
  if (on) body_->setAngularVelocity(btVector3(0, 0, 0));
}

Vec3 RigidBody::BodyPosition() const {
  // Between the solver and WriteBackBodies this is ahead of the entity's pose, which
  // RagdollJoint::AfterStep relies on.
  return inWorld_ ? ToVec(body_->getWorldTransform().getOrigin()) : entity().Position();
}

Quat RigidBody::BodyRotation() const {
  return inWorld_ ? ToQuat(body_->getWorldTransform().getRotation()) : entity().Rotation();
}

void RigidBody::OnCreate() {
  physics_ = &world().Service<PhysicsWorld>();
  physics_->AddBody(*this);
}

void RigidBody::OnEnable() {
  if (physics_) physics_->BodyChanged(*this);
}

void RigidBody::OnDisable() {
  if (physics_) physics_->BodyChanged(*this);
}

void RigidBody::OnDestroy() {
  // The destructor makes the same registered_ check, so a body still registered at that point is
  // removed there.
  if (physics_ && registered_) physics_->RemoveBody(*this);
}

}  // namespace platform
