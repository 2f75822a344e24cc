/*
 * Registers a joint with PhysicsWorld and passes on enabling, disabling and destruction; the
 * constraint itself is not built here.
 */
#include "platform/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

Joint::Joint() = default;

Joint::~Joint() {
  if (physics_) physics_->RemoveJoint(*this);
}

void Joint::OnCreate() {
  physics_ = &world().Service<PhysicsWorld>();
  physics_->AddJoint(*this);
}

void Joint::OnEnable() {
  if (physics_) physics_->MarkDirty();
}

void Joint::OnDisable() {
  if (physics_) physics_->DropConstraint(*this);
}

void Joint::OnDestroy() {
  if (physics_) physics_->RemoveJoint(*this);
  // Cleared so the destructor does not remove the joint a second time.
  physics_ = nullptr;
}

}  // namespace platform
