// One fixed physics step: forces in, the Bullet step, poses back to the entities.
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Entity.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorldDetail.h"
#include "platform/physics/RigidBody.h"

namespace platform {

using namespace physics_detail;

// Nothing is stepped when h is zero or negative, which also keeps the divisions by h below valid.
// Queued forces go in before the solver, joints are corrected after it, and only then do the
// entities receive their poses.
void PhysicsWorld::PhysicsStep(float h) {
  if (h <= 0.f) return;
  // Must come first: it closes the null holes in the lists walked below and moves kinematic bodies
  // to their entities, which the velocity computed next depends on.
  Prepare(true);
  for (size_t i = 0; i < bodies_.size(); ++i) {
    RigidBody& b = *bodies_[i];
    if (!b.inWorld_) continue;
    btRigidBody& rb = *b.body_;
    if (b.kinematic_) {
      // Moved by its entity since the last step: the solver sees it move at that speed.
      const btVector3 v = (rb.getWorldTransform().getOrigin() - ToBt(b.stepStart_)) / h;
      rb.setLinearVelocity(v);
      b.kinematicVelocity_ = ToVec(v);
      b.preStepVelocity_ = b.kinematicVelocity_;
      continue;
    }
    rb.setGravity(b.useGravity_ ? ToBt(gravity) : btVector3(0, 0, 0));
    auto damping = [h](float drag) {
      // Bullet scales velocity by (1 - damping)^h, so this inverts that to get 1 - drag*h per
      // step. With drag 2 and h 0.02 the factor is 0.96, giving a damping of about 0.87.
      return drag <= 0.f ? 0.f : 1.f - std::pow(std::max(0.f, 1.f - drag * h), 1.f / h);
    };
    rb.setDamping(damping(b.drag), damping(b.angularDrag));
    // Only a non-zero request wakes the body; activating it unconditionally would never let it
    // sleep.
    if (b.force_ != Vec3(0.f) || b.torque_ != Vec3(0.f) || b.angularAcceleration_ != Vec3(0.f)) {
      rb.activate(true);
      rb.applyCentralForce(ToBt(b.force_));
      rb.applyTorque(ToBt(b.torque_));
      if (!b.freezeRotation_) rb.setAngularVelocity(rb.getAngularVelocity() + ToBt(b.angularAcceleration_ * h));
      b.force_ = b.torque_ = b.angularAcceleration_ = Vec3(0.f);
    }
    b.preStepVelocity_ = ToVec(rb.getLinearVelocity());
  }
  // Zero substeps makes Bullet advance by exactly h, once, with no time accumulator of its own.
  dynamics_->stepSimulation(h, 0);
  for (Joint* j : std::vector<Joint*>(joints_.begin(), joints_.end())) {
    if (!j->inWorld_ || !j->constraint_) continue;
    // Bullet disables a constraint whose breaking impulse was exceeded.
    if (!j->constraint_->isEnabled()) {
      DropConstraint(*j);
      j->broken_ = true;
      continue;
    }
    if (!j->builtA_) continue;
    btRigidBody& a = *j->builtA_->body_;
    const btTransform before = a.getWorldTransform();
    j->AfterStep(*j->builtA_, j->builtB_);
    // The step refreshes only dynamic bodies' boxes: a projected kinematic one is placed here.
    if (a.isKinematicObject() && !(a.getWorldTransform() == before)) dynamics_->updateSingleAabb(&a);
  }
  WriteBackBodies();
  SyncColliderPoses();
  syncedEpoch_ = Entity::WatchedPoseEpoch();  // handlers below that move things advance it again
  DetectContacts();
  DetectTriggers();
}

void PhysicsWorld::WriteBackBodies() {
  std::vector<std::pair<int, RigidBody*>> moving;
  for (RigidBody* b : bodies_) {
    if (!b->inWorld_ || b->kinematic_ || !b->body_->isActive()) continue;
    int depth = 0;
    for (Entity* p = b->entity().Parent(); p; p = p->Parent()) ++depth;
    moving.emplace_back(depth, b);
  }
  // Parents are written before children, since moving a parent afterwards would carry an already
  // placed child along with it.
  std::stable_sort(moving.begin(), moving.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  for (auto& [depth, b] : moving) {
    const btTransform& t = b->body_->getWorldTransform();
    b->entity().SetPose(ToVec(t.getOrigin()), ToQuat(t.getRotation()));
  }
  // A second pass, because writing one entity can change the pose key of another. Fresh keys stop
  // the next sync from taking these writes for moves by game code.
  for (RigidBody* b : bodies_)
    if (b->inWorld_) {
      b->poseKey_ = PoseKey(b->entity());
      b->stepStart_ = ToVec(b->body_->getWorldTransform().getOrigin());
    }
}

}  // namespace platform
