#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "platform/core/CallEachLive.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Joint.h"
#include "platform/physics/RigidBody.h"

namespace platform {

namespace {

constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;
// Contact points closer than this count as touching.
constexpr float kTouch = 0.005f;

bool BySequence(const Component* a, const Component* b) { return a->Sequence() < b->Sequence(); }

template <class T>
void InsertSorted(std::vector<T*>& v, T* item) {
  v.insert(std::upper_bound(v.begin(), v.end(), item, BySequence), item);
}

// Broadphase pairs for the solver: never triggers, at least one dynamic body, layers.
struct LayerFilter : btOverlapFilterCallback {
  std::function<bool(const btCollisionObject*, const btCollisionObject*)> wanted;
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    return wanted(static_cast<const btCollisionObject*>(a->m_clientObject),
                  static_cast<const btCollisionObject*>(b->m_clientObject));
  }
};

// Calls each component of the collider's entity, and of its body's entity when that is a
// different one. Components are re-checked before each call: a handler may disable them.
template <class F>
void ForReceivers(Collider& c, F&& call) {
  std::vector<Entity*> entities{&c.entity()};
  if (RigidBody* b = c.AttachedBody(); b && &b->entity() != &c.entity()) entities.push_back(&b->entity());
  for (Entity* e : entities) CallEachLiveEnabled(e->Components(), call);
}

}  // namespace

// ---------------------------------------------------------------- set-up

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                        config_.get());
  auto filter = std::make_unique<LayerFilter>();
  filter->wanted = [this](const btCollisionObject* a, const btCollisionObject* b) { return PairWanted(a, b); };
  filter_ = std::move(filter);
  dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
  std::fill(std::begin(layerMatrix_), std::end(layerMatrix_), 0xFFFFFFFFu);
}

PhysicsWorld::~PhysicsWorld() {
  // Components normally go first; take out whatever is left before Bullet goes.
  for (Joint* j : std::vector<Joint*>(joints_)) RemoveJoint(*j);
  for (Collider* c : std::vector<Collider*>(colliders_)) RemoveCollider(*c);
  for (RigidBody* b : std::vector<RigidBody*>(bodies_)) RemoveBody(*b);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  auto set = [&](int x, int y) {
    if (collide) layerMatrix_[x] |= LayerBit(y);
    else layerMatrix_[x] &= ~LayerBit(y);
  };
  set(a, b);
  set(b, a);
  pairsStale_ = true;
  dirty_ = true;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (layerMatrix_[a] & LayerBit(b)) != 0;
}

uint64_t PhysicsWorld::PoseKey(const Entity& e) {
  uint64_t h = 1469598103934665603ull;
  for (const Entity* p = &e; p; p = p->Parent()) {
    h = (h ^ p->Id()) * 1099511628211ull;
    h = (h ^ p->PoseVersion()) * 1099511628211ull;
  }
  return h;
}

// ---------------------------------------------------------------- object identity

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int childIndex) {
  if (!o) return nullptr;
  if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer());
  if (o->getUserIndex() != kBodyObject) return nullptr;
  auto* b = static_cast<RigidBody*>(o->getUserPointer());
  if (b->colliders_.empty()) return nullptr;
  if (b->singleShape_) return b->colliders_.front();
  if (childIndex < 0 || childIndex >= static_cast<int>(b->colliders_.size())) return nullptr;
  return b->colliders_[childIndex];
}

int PhysicsWorld::LayerOf(const btCollisionObject* o) {
  if (o->getUserIndex() == kBodyObject) return static_cast<RigidBody*>(o->getUserPointer())->layer_;
  return static_cast<Collider*>(o->getUserPointer())->layer_;
}

bool PhysicsWorld::PairWanted(const btCollisionObject* a, const btCollisionObject* b) const {
  auto isTrigger = [](const btCollisionObject* o) {
    return o->getUserIndex() == kColliderObject && static_cast<Collider*>(o->getUserPointer())->trigger_;
  };
  auto dynamicBody = [](const btCollisionObject* o) -> RigidBody* {
    if (o->getUserIndex() != kBodyObject) return nullptr;
    auto* body = static_cast<RigidBody*>(o->getUserPointer());
    return body->kinematic_ ? nullptr : body;
  };
  if (isTrigger(a) || isTrigger(b)) return false;
  RigidBody* da = dynamicBody(a);
  RigidBody* db = dynamicBody(b);
  if (!da && !db) return false;
  // A mesh collider riding on a body never collides with that body.
  auto ownedBy = [](const btCollisionObject* o, RigidBody* body) {
    return body && o->getUserIndex() == kColliderObject &&
           static_cast<Collider*>(o->getUserPointer())->AttachedBody() == body;
  };
  if (ownedBy(a, db) || ownedBy(b, da)) return false;
  return LayersCollide(LayerOf(a), LayerOf(b));
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::AddObject(btCollisionObject& o, bool isBody) {
  if (isBody) dynamics_->addRigidBody(static_cast<btRigidBody*>(&o), 1, -1);
  else dynamics_->addCollisionObject(&o, 1, -1);
}

void PhysicsWorld::RemoveObject(btCollisionObject& o, bool isBody) {
  if (isBody) dynamics_->removeRigidBody(static_cast<btRigidBody*>(&o));
  else dynamics_->removeCollisionObject(&o);
}

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.registered_) return;
  c.registered_ = true;
  InsertSorted(colliders_, &c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  if (!c.registered_) return;
  DetachCollider(c);
  c.registered_ = false;
  std::erase(colliders_, &c);
}

void PhysicsWorld::MarkCollider(Collider& c) {
  if (!c.registered_) return;
  c.dirty_ = true;
  dirty_ = true;
}

void PhysicsWorld::DetachCollider(Collider& c) {
  c.dirty_ = false;
  if (RigidBody* b = c.bound_) {
    c.bound_ = nullptr;
    std::erase(b->colliders_, &c);
    RebuildBody(*b);  // at once: the compound must not keep the shape
  }
  if (c.object_) {
    RemoveObject(*c.object_, false);
    c.object_.reset();
  }
  const uint64_t s = c.Sequence();
  std::erase_if(triggerPairs_, [s](const Pair& p) { return p.first == s || p.second == s; });
  std::erase_if(touchPairs_, [s](const Pair& p) { return p.first == s || p.second == s; });
}

void PhysicsWorld::AttachCollider(Collider& c) {
  c.dirty_ = false;
  if (!c.registered_ || !c.IsActiveAndEnabled() || c.bound_ || c.object_) return;
  c.layer_ = c.entity().Layer();
  const Vec3 scale = c.ShapeScale();
  c.shape_.reset();
  c.shape_ = c.BuildShape(scale);
  c.builtScale_ = scale;
  c.builtCenter_ = c.center;
  RigidBody* b = (c.CanJoinBody() && !c.trigger_) ? c.AttachedBody() : nullptr;
  if (b && b->live_) {
    c.bound_ = b;
    InsertSorted(b->colliders_, &c);
    b->rebuild_ = true;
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
  dynamics_->updateSingleAabb(c.object_.get());
  c.poseKey_ = PoseKey(c.entity());
}

void PhysicsWorld::AddBody(RigidBody& b) {
  if (b.registered_) return;
  b.registered_ = true;
  InsertSorted(bodies_, &b);
}

void PhysicsWorld::RemoveBody(RigidBody& b) {
  if (!b.registered_) return;
  for (Joint* j : joints_)
    if (j->builtA_ == &b || j->builtB_ == &b) {
      DropConstraint(*j);
      j->constraint_.reset();
      j->builtA_ = j->builtB_ = nullptr;
    }
  for (Collider* c : std::vector<Collider*>(b.colliders_)) {
    c->bound_ = nullptr;
    MarkCollider(*c);
  }
  b.colliders_.clear();
  if (b.inWorld_) RemoveObject(*b.body_, true);
  b.inWorld_ = false;
  b.live_ = false;
  b.registered_ = false;
  b.body_->setCollisionShape(b.emptyShape_.get());
  std::erase(bodies_, &b);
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
    for (Joint* j : joints_)
      if (j->builtA_ == &b || j->builtB_ == &b) DropConstraint(*j);
  }
  RebuildBody(b);
  dirty_ = true;
}

void PhysicsWorld::RebuildBody(RigidBody& b) {
  b.rebuild_ = false;
  btRigidBody& rb = *b.body_;
  if (b.inWorld_) {
    for (Joint* j : joints_)
      if (j->inWorld_ && (j->builtA_ == &b || j->builtB_ == &b)) DropConstraint(*j);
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
      c->boundOffset_ = inv * (c->WorldCenter() - origin);
      c->boundRotation_ = inv * c->WorldRotation();
      b.compound_->addChildShape(ToBt(c->boundOffset_, c->boundRotation_), c->shape_.get());
    }
    rb.setCollisionShape(b.compound_.get());
  }
  old.reset();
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
    if (inertia.length2() <= 0.f) inertia = btVector3(1, 1, 1) * (0.1f * b.mass_);
    rb.setMassProps(b.mass_, inertia);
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
  if (std::find(joints_.begin(), joints_.end(), &j) != joints_.end()) return;
  InsertSorted(joints_, &j);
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
  j.builtA_ = j.builtB_ = nullptr;
  std::erase(joints_, &j);
  j.physics_ = nullptr;
}

void PhysicsWorld::BuildJoints() {
  for (Joint* j : joints_) {
    if (j->inWorld_ || j->broken_ || !j->IsActiveAndEnabled()) continue;
    RigidBody* a = j->entity().Get<RigidBody>();
    RigidBody* b = j->connectedBody.get();
    if (!a || !a->inWorld_) continue;
    if (j->connectedBody.WasSet() && (!b || !b->inWorld_)) continue;
    if (!j->constraint_ || j->builtA_ != a || j->builtB_ != b) {
      j->constraint_ = j->Build(*a->body_, b ? *b->body_ : btTypedConstraint::getFixedBody(), b == nullptr);
      j->builtA_ = a;
      j->builtB_ = b;
      if (std::isfinite(j->breakForce))
        j->constraint_->setBreakingImpulseThreshold(j->breakForce * world_.Time().fixedDeltaTime);
    }
    dynamics_->addConstraint(j->constraint_.get(), true);
    j->inWorld_ = true;
  }
}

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
  for (Collider* c : std::vector<Collider*>(colliders_))
    if (c->dirty_) AttachCollider(*c);
  for (RigidBody* b : bodies_)
    if (b->rebuild_) RebuildBody(*b);
  if (pairsStale_) RefreshAllPairs();
  dirty_ = false;
  BuildJoints();
}

// ---------------------------------------------------------------- entity -> simulation

void PhysicsWorld::SyncColliderPoses() {
  for (Collider* c : colliders_)
    if (c->object_ && PoseKey(c->entity()) != c->poseKey_) PlaceOwnObject(*c);
}

void PhysicsWorld::UpdateCompoundChildren(RigidBody& b) {
  if (!b.compound_) return;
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

void PhysicsWorld::Prepare(bool checkShapes) {
  // Scale, centre, size or layer changes rebuild a collider (checked once per step: a
  // query in between sees moves, not reshapes).
  for (Collider* c : checkShapes ? std::vector<Collider*>(colliders_) : std::vector<Collider*>{}) {
    if (!c->bound_ && !c->object_) continue;
    bool changed = c->entity().Layer() != c->layer_ || c->center != c->builtCenter_ ||
                   glm::length(c->ShapeScale() - c->builtScale_) > 1e-5f;
    if (auto* cc = dynamic_cast<CharacterController*>(c))
      changed = changed || cc->radius != cc->builtRadius_ || cc->height != cc->builtHeight_;
    if (changed) c->Changed();
  }
  if (checkShapes)
    for (RigidBody* b : bodies_)
      if (b->inWorld_ && b->entity().Layer() != b->layer_) b->rebuild_ = dirty_ = true;
  Flush();
  SyncColliderPoses();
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
      dynamics_->updateSingleAabb(&rb);
      b->poseKey_ = key;
    }
    UpdateCompoundChildren(*b);
  }
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::PhysicsStep(float h) {
  if (h <= 0.f) return;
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
      return drag <= 0.f ? 0.f : 1.f - std::pow(std::max(0.f, 1.f - drag * h), 1.f / h);
    };
    rb.setDamping(damping(b.drag), damping(b.angularDrag));
    if (b.force_ != Vec3(0.f) || b.torque_ != Vec3(0.f) || b.angularAcceleration_ != Vec3(0.f)) {
      rb.activate(true);
      rb.applyCentralForce(ToBt(b.force_));
      rb.applyTorque(ToBt(b.torque_));
      if (!b.freezeRotation_) rb.setAngularVelocity(rb.getAngularVelocity() + ToBt(b.angularAcceleration_ * h));
      b.force_ = b.torque_ = b.angularAcceleration_ = Vec3(0.f);
    }
    b.preStepVelocity_ = ToVec(rb.getLinearVelocity());
  }
  dynamics_->stepSimulation(h, 0);
  for (Joint* j : std::vector<Joint*>(joints_)) {
    if (!j->inWorld_ || !j->constraint_) continue;
    if (!j->constraint_->isEnabled()) {
      DropConstraint(*j);
      j->broken_ = true;
      continue;
    }
    if (j->builtA_) j->AfterStep(*j->builtA_, j->builtB_);
  }
  WriteBackBodies();
  SyncColliderPoses();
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
  std::stable_sort(moving.begin(), moving.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  for (auto& [depth, b] : moving) {
    const btTransform& t = b->body_->getWorldTransform();
    b->entity().SetPose(ToVec(t.getOrigin()), ToQuat(t.getRotation()));
  }
  for (RigidBody* b : bodies_)
    if (b->inWorld_) {
      b->poseKey_ = PoseKey(b->entity());
      b->stepStart_ = ToVec(b->body_->getWorldTransform().getOrigin());
    }
}

// ---------------------------------------------------------------- contacts

namespace {
Vec3 VelocityOf(Collider& c) {
  if (auto* cc = dynamic_cast<CharacterController*>(&c)) return cc->Velocity();
  if (RigidBody* b = c.AttachedBody()) return b->Velocity();
  return Vec3(0.f);
}
}  // namespace

void PhysicsWorld::DetectContacts() {
  struct Touch {
    Collider* a;
    Collider* b;
    std::vector<ContactPoint> points;  // normals from b toward a
  };
  std::map<Pair, Touch> now;  // ordered: delivery order does not depend on Bullet's
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      if (pt.getDistance() > kTouch) continue;
      Collider* a = ColliderOf(m->getBody0(), pt.m_index0);
      Collider* b = ColliderOf(m->getBody1(), pt.m_index1);
      if (!a || !b || a == b) continue;
      ContactPoint cp{ToVec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f),
                      ToVec(pt.m_normalWorldOnB), pt.getDistance()};
      const bool swap = b->Sequence() < a->Sequence();
      if (swap) {
        std::swap(a, b);
        cp.normal = -cp.normal;
      }
      const Pair key{a->Sequence(), b->Sequence()};
      auto [it, added] = now.try_emplace(key, Touch{a, b, {}});
      it->second.points.push_back(cp);
    }
  }
  std::set<Pair> keys;
  struct Event {
    Ref<Collider> self, other;
    std::vector<ContactPoint> points;
    Vec3 relativeVelocity;
  };
  std::vector<Event> events;
  for (auto& [key, t] : now) {
    keys.insert(key);
    if (touchPairs_.count(key)) continue;
    auto pre = [](Collider& c) {
      if (RigidBody* b = c.AttachedBody(); b && !b->kinematic_) return b->preStepVelocity_;
      return VelocityOf(c);
    };
    const Vec3 va = pre(*t.a), vb = pre(*t.b);
    std::vector<ContactPoint> flipped = t.points;
    for (auto& p : flipped) p.normal = -p.normal;
    events.push_back({t.a, t.b, t.points, va - vb});
    events.push_back({t.b, t.a, std::move(flipped), vb - va});
  }
  touchPairs_ = std::move(keys);
  for (auto& e : events) {
    if (!e.self || !e.other || !e.self->IsActiveAndEnabled()) continue;
    Contact c;
    c.collider = e.other.get();
    c.body = e.other->AttachedBody();
    c.entity = &e.other->entity();
    c.thisCollider = e.self.get();
    c.points = e.points;
    c.relativeVelocity = e.relativeVelocity;
    ForReceivers(*e.self, [&](Component& comp) { comp.OnCollided(c); });
  }
}

namespace {
struct TriggerCallback : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self = nullptr;
  std::vector<std::pair<const btCollisionObject*, int>> found;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxy->m_clientObject != self;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    if (cp.getDistance() > 0.f) return 0;
    if (w0->getCollisionObject() == self) found.emplace_back(w1->getCollisionObject(), i1);
    else found.emplace_back(w0->getCollisionObject(), i0);
    return 0;
  }
};
}  // namespace

void PhysicsWorld::DetectTriggers() {
  std::set<Pair> now;
  std::vector<std::pair<Collider*, Collider*>> entered;
  auto moves = [](Collider* c) { return c->IsController() || c->AttachedBody() != nullptr; };
  for (Collider* t : colliders_) {
    if (!t->trigger_ || !t->object_) continue;
    TriggerCallback cb;
    cb.self = t->object_.get();
    dynamics_->contactTest(t->object_.get(), cb);
    for (auto& [obj, index] : cb.found) {
      Collider* o = ColliderOf(obj, index);
      if (!o || o == t || !o->IsActiveAndEnabled()) continue;
      if (!moves(t) && !moves(o)) continue;
      if (&o->entity() == &t->entity()) continue;
      if (RigidBody* b = t->AttachedBody(); b && b == o->AttachedBody()) continue;
      if (!LayersCollide(t->layer_, o->layer_)) continue;
      const Pair key{std::min(t->Sequence(), o->Sequence()), std::max(t->Sequence(), o->Sequence())};
      if (!now.insert(key).second) continue;
      if (!triggerPairs_.count(key)) entered.emplace_back(t, o);
    }
  }
  triggerPairs_ = std::move(now);
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> events;
  for (auto& [t, o] : entered) {
    events.emplace_back(t, o);
    events.emplace_back(o, t);
  }
  for (auto& [self, other] : events) {
    if (!self || !other || !self->IsActiveAndEnabled() || !other->IsActiveAndEnabled()) continue;
    Collider& otherRef = *other;
    ForReceivers(*self, [&](Component& comp) { comp.OnTriggerEntered(otherRef); });
  }
}

// ---------------------------------------------------------------- queries

namespace {
struct RayCallback : btCollisionWorld::RayResultCallback {
  LayerMask mask = 0;
  Collider* best = nullptr;
  btVector3 normal;
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, child);
    if (!c || !c->IsActiveAndEnabled() || !(mask & LayerBit(c->entity().Layer()))) return m_closestHitFraction;
    if (r.m_hitFraction >= m_closestHitFraction && best) return m_closestHitFraction;
    best = c;
    m_collisionObject = r.m_collisionObject;
    m_closestHitFraction = r.m_hitFraction;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe = nullptr;
  std::vector<std::pair<const btCollisionObject*, int>> found;
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    if (cp.getDistance() > 0.f) return 0;
    if (w0->getCollisionObject() == probe) found.emplace_back(w1->getCollisionObject(), i1);
    else found.emplace_back(w0->getCollisionObject(), i0);
    return 0;
  }
};
}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                LayerMask mask) const {
  if (maxDistance <= 0.f || glm::length(direction) < 1e-8f) return std::nullopt;
  auto& self = const_cast<PhysicsWorld&>(*this);
  self.Prepare();
  const Vec3 dir = glm::normalize(direction);
  const Vec3 to = origin + dir * maxDistance;
  RayCallback cb;
  cb.mask = mask;
  dynamics_->rayTest(ToBt(origin), ToBt(to), cb);
  if (!cb.best) return std::nullopt;
  RaycastHit hit;
  hit.collider = cb.best;
  hit.body = cb.best->AttachedBody();
  hit.entity = &cb.best->entity();
  hit.distance = cb.m_closestHitFraction * maxDistance;
  hit.point = origin + dir * hit.distance;
  hit.normal = SafeNormalize(ToVec(cb.normal));
  return hit;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 centre, float radius, LayerMask mask,
                                                   size_t maxResults) const {
  std::vector<Collider*> out;
  if (radius <= 0.f || maxResults == 0) return out;
  auto& self = const_cast<PhysicsWorld&>(*this);
  self.Prepare();
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(ToBt(centre, kIdentity));
  OverlapCallback cb;
  cb.probe = &probe;
  dynamics_->contactTest(&probe, cb);
  for (auto& [obj, index] : cb.found) {
    Collider* c = ColliderOf(obj, index);
    if (!c || !c->IsActiveAndEnabled() || !(mask & LayerBit(c->entity().Layer()))) continue;
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  }
  std::sort(out.begin(), out.end(), BySequence);
  if (out.size() > maxResults) out.resize(maxResults);
  return out;
}

}  // namespace platform
