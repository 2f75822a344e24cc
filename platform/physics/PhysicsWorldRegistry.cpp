// Components joining and leaving the simulation: colliders, bodies and their shapes, joints.
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorldDetail.h"
#include "platform/physics/RigidBody.h"

namespace platform {

using namespace physics_detail;

// Moves colliders, bodies and joints in and out of the Bullet world. The Mark methods only queue
// work and set dirty_; AttachCollider, RebuildBody and BuildJoints do it, and need that order,
// since attaching may ask for a body rebuild and a joint needs its bodies in the world. An
// attached collider is either bound into a live body's shape or has a static or kinematic object
// of its own. Leaving takes effect at once: constraints go before their body, and a body lets go
// of a shape before that shape can be freed.
void PhysicsWorld::AddObject(btCollisionObject& o, bool isBody) {
  // Kinematic or trigger changes re-add the object, so its group stays true.
  if (isBody) {
    const bool dynamic = !static_cast<RigidBody*>(o.getUserPointer())->kinematic_;
    dynamics_->addRigidBody(static_cast<btRigidBody*>(&o), dynamic ? kGroupDynamic : kGroupOther, -1);
  } else {
    const bool trigger = static_cast<Collider*>(o.getUserPointer())->trigger_;
    dynamics_->addCollisionObject(&o, trigger ? kGroupTrigger : kGroupOther, -1);
  }
}

void PhysicsWorld::RemoveObject(btCollisionObject& o, bool isBody) {
  if (isBody) dynamics_->removeRigidBody(static_cast<btRigidBody*>(&o));
  else dynamics_->removeCollisionObject(&o);
}

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.registered_) return;
  c.registered_ = true;
  c.entity().WatchPose();
  colliders_.Insert(&c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  if (!c.registered_) return;
  DetachCollider(c);
  SetBodyOf(c, nullptr);
  c.registered_ = false;
  colliders_.Erase(&c);
}

// riders_ holds the colliders whose body_ is b, including triggers with an object of their own;
// colliders_ holds just those bound into its shape.
void PhysicsWorld::SetBodyOf(Collider& c, RigidBody* b) {
  if (c.body_ == b) return;
  if (c.body_) std::erase(c.body_->riders_, &c);
  c.body_ = b;
  if (b) b->riders_.push_back(&c);
}

void PhysicsWorld::MarkCollider(Collider& c) {
  if (!c.registered_) return;
  // The flag keeps a waiting collider from being queued twice. Detaching clears it, so a second
  // entry can follow; AttachCollider returns early for a collider that is already attached.
  if (!c.dirty_) pendingColliders_.emplace_back(c);
  c.dirty_ = true;
  dirty_ = true;
}

void PhysicsWorld::DetachCollider(Collider& c) {
  c.dirty_ = false;
  if (RigidBody* b = c.bound_) {
    c.bound_ = nullptr;
    std::erase(b->colliders_, &c);
    // At once the body lets go of the shape; it comes back in the next flush (or never,
    // when it is on its way out too).
    TakeOutBody(*b);
  }
  if (c.object_) {
    RemoveObject(*c.object_, false);
    c.object_.reset();
  }
  // Its trigger and touch pairs end here: they were keyed by this attach, and the next
  // attach has a new id.
}

void PhysicsWorld::AttachCollider(Collider& c) {
  c.dirty_ = false;
  if (!c.registered_ || !c.IsActiveAndEnabled() || c.bound_ || c.object_) return;
  c.layer_ = c.entity().Layer();
  // A fresh id makes old pairs unknown: if 7 and 12 overlapped and 12 is attached again as 13, the
  // key (7, 13) is not in the stored pairs and reports as new.
  c.attachId_ = ++lastAttachId_;
  SetBodyOf(c, c.AttachedBody());
  const Vec3 scale = c.ShapeScale();
  c.shape_.reset();
  c.shape_ = c.BuildShape(scale);
  c.builtScale_ = scale;
  c.builtCenter_ = c.center;
  c.shapeKey_ = PoseKey(c.entity());
  // A trigger on a body keeps its own object, and so does a solid collider whose body is not live.
  RigidBody* b = (c.CanJoinBody() && !c.trigger_) ? c.body_ : nullptr;
  if (b && b->live_) {
    c.bound_ = b;
    InsertSorted(b->colliders_, &c);
    MarkRebuild(*b);
    return;
  }
  c.object_ = std::make_unique<btCollisionObject>();
  c.object_->setCollisionShape(c.shape_.get());
  c.object_->setUserIndex(kColliderObject);
  c.object_->setUserPointer(&c);
  int flags = c.IsController() ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  c.object_->setCollisionFlags(flags);
  c.object_->forceActivationState(DISABLE_DEACTIVATION);
  c.object_->setWorldTransform(ToBt(c.WorldCenter(), c.WorldRotation()));
  c.poseKey_ = PoseKey(c.entity());
  AddObject(*c.object_, false);
}

void PhysicsWorld::PlaceOwnObject(Collider& c) {
  if (!c.object_) return;
  c.object_->setWorldTransform(ToBt(c.WorldCenter(), c.WorldRotation()));
  c.poseKey_ = PoseKey(c.entity());
  PlaceLoose(*c.object_, c.trigger_ ? kTriggerSlack : kMoverSlack);
}

void PhysicsWorld::PlaceLoose(btCollisionObject& o, float slack) {
  // The box of an object the step does not move is kept loose in the broadphase: moved
  // only when the object leaves it. Each move of a box is a search of the whole tree, and a
  // wide detector sphere or an animated hit zone would search nearly every step. Every
  // pair the broadphase keeps is tested exactly (the narrow phase, the trigger test, a
  // ray's or sweep's own test), so a loose box changes no result.
  btVector3 lo, hi;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  lo -= threshold;
  hi += threshold;
  btBroadphaseProxy* proxy = o.getBroadphaseHandle();
  if (!proxy) return;
  const btVector3& a = proxy->m_aabbMin;
  const btVector3& b = proxy->m_aabbMax;
  // With a breaking threshold of 0.02 and a slack of 0.2, a box of half width 0.5 placed at x = 0
  // gets bounds of -0.72 to 0.72. At x = 0.1 it reaches 0.62 and nothing is done; at x = 0.3 it
  // reaches 0.82 and the bounds are set anew.
  if (lo.x() >= a.x() && lo.y() >= a.y() && lo.z() >= a.z() && hi.x() <= b.x() && hi.y() <= b.y() && hi.z() <= b.z())
    return;
  const btVector3 pad(slack, slack, slack);
  broadphase_->setAabb(proxy, lo - pad, hi + pad, dispatcher_.get());
}

void PhysicsWorld::AddBody(RigidBody& b) {
  if (b.registered_) return;
  b.registered_ = true;
  b.entity().WatchPose();
  bodies_.Insert(&b);
}

void PhysicsWorld::RemoveBody(RigidBody& b) {
  if (!b.registered_) return;
  // A copy, because LinkJoint erases from b.joints_. The constraint refers to the Bullet body, so
  // it is destroyed here, not just taken out.
  for (Joint* j : std::vector<Joint*>(b.joints_)) {
    DropConstraint(*j);
    j->constraint_.reset();
    LinkJoint(*j, nullptr, nullptr);
  }
  // Unbound by hand: DetachCollider would queue a rebuild for a body that is leaving.
  for (Collider* c : std::vector<Collider*>(b.colliders_)) {
    c->bound_ = nullptr;
    MarkCollider(*c);
  }
  b.colliders_.clear();
  // Colliders that rode on it look for their body again.
  for (Collider* c : std::vector<Collider*>(b.riders_)) {
    SetBodyOf(*c, nullptr);
    if (c->object_) {
      DetachCollider(*c);
      if (c->IsActiveAndEnabled()) MarkCollider(*c);
    }
  }
  if (b.inWorld_) RemoveObject(*b.body_, true);
  b.inWorld_ = false;
  b.live_ = false;
  b.registered_ = false;
  // The colliders own their shapes and may free them while this Bullet body still exists.
  b.body_->setCollisionShape(b.emptyShape_.get());
  bodies_.Erase(&b);
  dirty_ = true;
}

void PhysicsWorld::BodyChanged(RigidBody& b) {
  if (!b.registered_) return;
  b.live_ = b.IsActiveAndEnabled();
  // Its colliders move between the body and the static world.
  for (Collider* c : b.entity().GetAllInChildren<Collider>(true)) {
    if (!c->registered_ || c->AttachedBody() != &b) continue;
    DetachCollider(*c);
    if (c->IsActiveAndEnabled()) MarkCollider(*c);
  }
  for (Collider* c : std::vector<Collider*>(b.colliders_)) {  // bound from elsewhere
    DetachCollider(*c);
    MarkCollider(*c);
  }
  if (!b.live_) {
    // The links and constraint_ stay, so BuildJoints can put the same constraint back when the
    // bodies return.
    for (Joint* j : b.joints_) DropConstraint(*j);
  }
  // colliders_ is empty by now, so a live body goes back with its empty shape until its queued
  // colliders attach and ask for another rebuild.
  RebuildBody(b);
  dirty_ = true;
}

void PhysicsWorld::TakeOutBody(RigidBody& b) {
  if (b.inWorld_) {
    for (Joint* j : b.joints_)
      if (j->inWorld_) DropConstraint(*j);
    RemoveObject(*b.body_, true);
    b.inWorld_ = false;
  }
  b.body_->setCollisionShape(b.emptyShape_.get());
  b.compound_.reset();
  b.singleShape_ = false;
  MarkRebuild(b);
}

void PhysicsWorld::MarkRebuild(RigidBody& b) {
  if (!b.rebuild_) pendingBodies_.emplace_back(b);
  b.rebuild_ = true;
  dirty_ = true;
}

void PhysicsWorld::RebuildBody(RigidBody& b) {
  b.rebuild_ = false;
  btRigidBody& rb = *b.body_;
  // Taken out before its flags and mass change, because Bullet sorts a body as static or moving
  // when it is added.
  if (b.inWorld_) {
    for (Joint* j : b.joints_)
      if (j->inWorld_) DropConstraint(*j);
    RemoveObject(rb, true);
    b.inWorld_ = false;
    dirty_ = true;  // joints come back in the next flush
  }
  // Shape: the one collider directly when it sits at the origin, else a compound.
  std::unique_ptr<btCompoundShape> old = std::move(b.compound_);
  b.singleShape_ = false;
  if (b.colliders_.empty()) {
    rb.setCollisionShape(b.emptyShape_.get());
  } else if (b.colliders_.size() == 1 && &b.colliders_[0]->entity() == &b.entity() &&
             b.colliders_[0]->center == Vec3(0.f)) {
    rb.setCollisionShape(b.colliders_[0]->shape_.get());
    b.singleShape_ = true;
  } else {
    b.compound_ = std::make_unique<btCompoundShape>();
    const Quat inv = glm::inverse(b.entity().Rotation());
    const Vec3 origin = b.entity().Position();
    for (Collider* c : b.colliders_) {
      // Pose in the body's own space: with the body at (10, 0, 0) turned 90 degrees about Y, a
      // collider centred at (10, 0, -2) gets the offset (2, 0, 0).
      c->boundOffset_ = inv * (c->WorldCenter() - origin);
      c->boundRotation_ = inv * c->WorldRotation();
      b.compound_->addChildShape(ToBt(c->boundOffset_, c->boundRotation_), c->shape_.get());
    }
    rb.setCollisionShape(b.compound_.get());
  }
  // Kept until now, since the Bullet body pointed at it until its new shape was set.
  old.reset();
  b.colliderLayers_ = 0;
  b.childEntityColliders_ = false;
  for (Collider* c : b.colliders_) {
    b.colliderLayers_ |= LayerBit(c->layer_);
    b.childEntityColliders_ = b.childEntityColliders_ || &c->entity() != &b.entity();
  }
  // Mass and flags.
  if (b.kinematic_) {
    rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setMassProps(0.f, btVector3(0, 0, 0));
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    btVector3 inertia(0, 0, 0);
    if (!b.colliders_.empty()) rb.getCollisionShape()->calculateLocalInertia(b.mass_, inertia);
    // Bullet reads zero inertia as infinite resistance to turning, so a body without colliders
    // would never rotate; a mass of 10 gives (1, 1, 1) instead.
    if (inertia.length2() <= 0.f) inertia = btVector3(1, 1, 1) * (0.1f * b.mass_);
    rb.setMassProps(b.mass_, inertia);
    // activate() does not clear this state, so a body that was kinematic would never sleep again.
    if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
    rb.activate(true);
  }
  rb.setAngularFactor(b.freezeRotation_ ? 0.f : 1.f);
  rb.updateInertiaTensor();
  if (b.detection_ == CollisionDetection::Discrete) {
    rb.setCcdMotionThreshold(0.f);
    rb.setCcdSweptSphereRadius(0.f);
  } else {
    btVector3 lo, hi;
    rb.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 ext = (hi - lo) * 0.5f;
    // A plate of 1 x 0.2 x 1 has r = 0.1: it is swept once it moves more than 0.05 in a step, with
    // a sphere of radius 0.08. The floor of 0.01 keeps the threshold from reaching zero, which
    // switches sweeping off.
    const float r = std::max(0.01f, std::min({ext.x(), ext.y(), ext.z()}));
    rb.setCcdMotionThreshold(0.5f * r);
    rb.setCcdSweptSphereRadius(0.8f * r);
  }
  if (!b.live_ || !b.registered_) return;
  b.layer_ = b.entity().Layer();
  const btTransform t = ToBt(b.entity().Position(), b.entity().Rotation());
  rb.setWorldTransform(t);
  rb.setInterpolationWorldTransform(t);
  b.poseKey_ = PoseKey(b.entity());
  b.stepStart_ = b.entity().Position();
  AddObject(rb, true);
  b.inWorld_ = true;
}

void PhysicsWorld::AddJoint(Joint& j) {
  if (joints_.Contains(&j)) return;
  joints_.Insert(&j);
  dirty_ = true;
}

void PhysicsWorld::DropConstraint(Joint& j) {
  if (j.inWorld_ && j.constraint_) dynamics_->removeConstraint(j.constraint_.get());
  j.inWorld_ = false;
  dirty_ = true;
}

void PhysicsWorld::RemoveJoint(Joint& j) {
  DropConstraint(j);
  j.constraint_.reset();
  LinkJoint(j, nullptr, nullptr);
  joints_.Erase(&j);
  j.physics_ = nullptr;
}

void PhysicsWorld::LinkJoint(Joint& j, RigidBody* a, RigidBody* b) {
  // Relinking from (A, B) to (A, C) takes the joint off B, leaves A alone and adds it to C. The
  // binary search needs the lists sorted by sequence, and it keeps a joint from being listed
  // twice.
  for (RigidBody* old : {j.builtA_, j.builtB_})
    if (old && old != a && old != b) EraseSorted(old->joints_, &j);
  for (RigidBody* now : {a, b})
    if (now && !std::binary_search(now->joints_.begin(), now->joints_.end(), &j, BySequence))
      InsertSorted(now->joints_, &j);
  j.builtA_ = a;
  j.builtB_ = b;
}

void PhysicsWorld::BuildJoints() {
  for (Joint* j : joints_) {
    if (j->inWorld_ || j->broken_ || !j->IsActiveAndEnabled()) continue;
    RigidBody* a = j->entity().Get<RigidBody>();
    RigidBody* b = j->connectedBody.get();
    if (!a || !a->inWorld_) continue;
    // A connected body that was set but is gone or out of the world keeps the joint waiting; one
    // never set pins it to Bullet's fixed body.
    if (j->connectedBody.WasSet() && (!b || !b->inWorld_)) continue;
    if (!j->constraint_ || j->builtA_ != a || j->builtB_ != b) {
      j->constraint_ = j->Build(*a->body_, b ? *b->body_ : btTypedConstraint::getFixedBody(), b == nullptr);
      LinkJoint(*j, a, b);
      // Force times step time is the impulse Bullet compares: 500 at a step of 0.02 gives 10. An
      // infinite force leaves Bullet's default, which does not break.
      if (std::isfinite(j->breakForce))
        j->constraint_->setBreakingImpulseThreshold(j->breakForce * world_.Time().fixedDeltaTime);
    }
    // Passing true stops the two linked bodies from colliding with each other.
    dynamics_->addConstraint(j->constraint_.get(), true);
    j->inWorld_ = true;
  }
}

}  // namespace platform
