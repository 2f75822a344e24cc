/*
 * Ties a collider's component lifecycle to PhysicsWorld. OnCreate registers it, enabling marks it
 * to be attached, and disabling detaches it. Setters of derived classes go through Changed(),
 * which does both.
 */
#include "platform/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace platform {

Collider::Collider() = default;

Collider::~Collider() {
  if (physics_ && registered_) physics_->RemoveCollider(*this);
}

void Collider::SetTrigger(bool on) {
  if (trigger_ == on) return;
  trigger_ = on;
  Changed();
}

RigidBody* Collider::AttachedBody() const {
  // A controller stays bodiless even when a parent entity has a RigidBody.
  if (IsController()) return nullptr;
  return entity().GetInParent<RigidBody>();
}

Vec3 Collider::WorldCenter() const { return entity().TransformPoint(center); }
Quat Collider::WorldRotation() const { return entity().Rotation(); }
// Mirrored entities have negative scale; (-2, 1, 1) builds at (2, 1, 1).
Vec3 Collider::ShapeScale() const { return glm::abs(entity().LossyScale()); }

void Collider::Changed() {
  if (!physics_ || !registered_) return;
  physics_->DetachCollider(*this);
  // A disabled collider is only detached here; OnEnable marks it later.
  if (IsActiveAndEnabled()) physics_->MarkCollider(*this);
}

void Collider::OnCreate() {
  physics_ = &world().Service<PhysicsWorld>();
  physics_->AddCollider(*this);
}

void Collider::OnEnable() {
  if (physics_) physics_->MarkCollider(*this);
}

void Collider::OnDisable() {
  if (physics_) physics_->DetachCollider(*this);
}

void Collider::OnDestroy() {
  if (physics_ && registered_) physics_->RemoveCollider(*this);
}

}  // namespace platform
