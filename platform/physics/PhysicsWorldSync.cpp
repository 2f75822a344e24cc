// Bringing the simulation up to date with the entities before a step, a query or a move.
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/core/Entity.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldDetail.h"
#include "platform/physics/RigidBody.h"

namespace platform {

using namespace physics_detail;

void PhysicsWorld::RefreshAllPairs() {
  pairsStale_ = false;
  for (RigidBody* b : bodies_)
    if (b->inWorld_) {
      RemoveObject(*b->body_, true);
      AddObject(*b->body_, true);
    }
  for (Collider* c : colliders_)
    if (c->object_) {
      RemoveObject(*c->object_, false);
      AddObject(*c->object_, false);
    }
}

void PhysicsWorld::Flush() {
  if (!dirty_) return;
  dirty_ = false;
  // Only what was marked, in creation order.
  auto bySequence = [](const auto& x, const auto& y) {
    return (x ? x->Sequence() : 0) < (y ? y->Sequence() : 0);
  };
  std::vector<Ref<Collider>> colliders = std::move(pendingColliders_);
  pendingColliders_.clear();
  std::sort(colliders.begin(), colliders.end(), bySequence);
  for (const Ref<Collider>& c : colliders)
    if (c && c->dirty_) AttachCollider(*c);
  std::vector<Ref<RigidBody>> bodies = std::move(pendingBodies_);
  pendingBodies_.clear();
  std::sort(bodies.begin(), bodies.end(), bySequence);
  for (const Ref<RigidBody>& b : bodies)
    if (b && b->rebuild_) RebuildBody(*b);
  if (pairsStale_) RefreshAllPairs();
  dirty_ = false;
  BuildJoints();
}

void PhysicsWorld::SyncColliderPoses() {
  for (Collider* c : colliders_)
    if (c->object_ && PoseKey(c->entity()) != c->poseKey_) PlaceOwnObject(*c);
}

void PhysicsWorld::UpdateCompoundChildren(RigidBody& b) {
  if (!b.compound_ || !b.childEntityColliders_) return;
  const Quat inv = glm::inverse(b.entity().Rotation());
  const Vec3 origin = b.entity().Position();
  bool changed = false;
  for (size_t i = 0; i < b.colliders_.size(); ++i) {
    Collider* c = b.colliders_[i];
    if (&c->entity() == &b.entity()) continue;
    const Vec3 off = inv * (c->WorldCenter() - origin);
    const Quat rot = inv * c->WorldRotation();
    if (glm::length(off - c->boundOffset_) < 1e-5f && std::abs(glm::dot(rot, c->boundRotation_)) > 1.f - 1e-7f)
      continue;
    c->boundOffset_ = off;
    c->boundRotation_ = rot;
    b.compound_->updateChildTransform(static_cast<int>(i), ToBt(off, rot), false);
    changed = true;
  }
  if (changed) {
    b.compound_->recalculateLocalAabb();
    dynamics_->updateSingleAabb(b.body_.get());
  }
}

void PhysicsWorld::CheckShapes() {
  // Scale, centre, size or layer changes rebuild a collider (checked once per step: a
  // query in between sees moves, not reshapes). The scale is read only when the entity or
  // a parent was written since the last look.
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider* c = colliders_[i];
    if (!c->bound_ && !c->object_) continue;
    bool changed = c->entity().Layer() != c->layer_ || c->center != c->builtCenter_;
    if (!changed) {
      const uint64_t key = PoseKey(c->entity());
      if (key != c->shapeKey_) {
        c->shapeKey_ = key;
        changed = glm::length(c->ShapeScale() - c->builtScale_) > 1e-5f;
      }
    }
    if (!changed && c->IsController()) {
      const auto& cc = static_cast<const CharacterController&>(*c);
      changed = cc.radius != cc.builtRadius_ || cc.height != cc.builtHeight_;
    }
    if (changed) c->Changed();
  }
  for (RigidBody* b : bodies_)
    if (b->inWorld_ && b->entity().Layer() != b->layer_) MarkRebuild(*b);
}

void PhysicsWorld::SyncBodyPoses() {
  for (RigidBody* b : bodies_) {
    if (!b->inWorld_) continue;
    const uint64_t key = PoseKey(b->entity());
    if (key != b->poseKey_) {
      // Kinematic bodies follow their entity; a dynamic body's entity moved by game code
      // teleports the body (its velocity is kept).
      btRigidBody& rb = *b->body_;
      const btTransform t = ToBt(b->entity().Position(), b->entity().Rotation());
      rb.setWorldTransform(t);
      rb.setInterpolationWorldTransform(t);
      if (!b->kinematic_) rb.activate(true);
      if (b->kinematic_) PlaceLoose(rb, kMoverSlack);
      else dynamics_->updateSingleAabb(&rb);
      b->poseKey_ = key;
    }
    UpdateCompoundChildren(*b);
  }
}

void PhysicsWorld::Prepare(bool checkShapes) {
  colliders_.Tidy();
  bodies_.Tidy();
  joints_.Tidy();
  if (checkShapes) CheckShapes();
  Flush();
  // Attaching and rebuilding place what they add; the rest only needs a look when an
  // entity the world copies poses from may have moved since the last sync.
  const uint64_t epoch = Entity::WatchedPoseEpoch();
  if (epoch == syncedEpoch_) return;
  SyncColliderPoses();
  SyncBodyPoses();
  syncedEpoch_ = epoch;
}

}  // namespace platform
