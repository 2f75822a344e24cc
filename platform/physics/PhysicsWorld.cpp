// Set-up, the layer matrix, and which component a Bullet object stands for.
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorldDetail.h"
#include "platform/physics/RigidBody.h"

namespace platform {

using namespace physics_detail;

namespace {

// Broadphase pairs: for the solver (no triggers, at least one dynamic body) and for the
// trigger test after each step (a trigger and something that can reach it).
struct LayerFilter : btOverlapFilterCallback {
  const PhysicsWorld* physics = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if (((a->m_collisionFilterGroup | b->m_collisionFilterGroup) & (kGroupDynamic | kGroupTrigger)) == 0) return false;
    return physics->PairWanted(static_cast<const btCollisionObject*>(a->m_clientObject),
                               static_cast<const btCollisionObject*>(b->m_clientObject));
  }
};

// Trigger pairs stay in the broadphase for DetectTriggers, but never reach the narrow
// phase of the step: no manifolds, no solver contacts.
struct Dispatcher : btCollisionDispatcher {
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (PhysicsWorld::IsTriggerObject(a) || PhysicsWorld::IsTriggerObject(b)) return false;
    return btCollisionDispatcher::needsCollision(a, b);
  }
};

// Static and kinematic objects get their boxes when they are placed (the pose sync, a
// controller's move, a rebuild); the step itself moves only dynamic bodies, so only theirs
// are refreshed here, in the order Bullet would. Bullet's own loop refreshes every object,
// thousands of unmoved hit zones and walls a step.
struct DynamicsWorld : btDiscreteDynamicsWorld {
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void updateAabbs() override {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* o = m_collisionObjects[i];
      if (!o->isStaticOrKinematicObject()) updateSingleAabb(o);
    }
  }
};

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<Dispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics_ = std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                        config_.get());
  auto filter = std::make_unique<LayerFilter>();
  filter->physics = this;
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

uint64_t PhysicsWorld::PoseKey(const Entity& e) { return e.TransformVersion(); }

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

bool PhysicsWorld::IsTriggerObject(const btCollisionObject* o) {
  return o->getUserIndex() == kColliderObject && static_cast<const Collider*>(o->getUserPointer())->trigger_;
}

bool PhysicsWorld::PairWanted(const btCollisionObject* a, const btCollisionObject* b) const {
  const bool ta = IsTriggerObject(a), tb = IsTriggerObject(b);
  if (ta || tb) return TriggerPairWanted(ta ? a : b, ta ? b : a);
  auto dynamicBody = [](const btCollisionObject* o) -> RigidBody* {
    if (o->getUserIndex() != kBodyObject) return nullptr;
    auto* body = static_cast<RigidBody*>(o->getUserPointer());
    return body->kinematic_ ? nullptr : body;
  };
  RigidBody* da = dynamicBody(a);
  RigidBody* db = dynamicBody(b);
  if (!da && !db) return false;  // most pairs of a crowd: kinematic hit zones, statics
  if (!LayersCollide(LayerOf(a), LayerOf(b))) return false;
  // A mesh collider riding on a body never collides with that body.
  auto ownedBy = [](const btCollisionObject* o, RigidBody* body) {
    return body && o->getUserIndex() == kColliderObject &&
           static_cast<const Collider*>(o->getUserPointer())->body_ == body;
  };
  return !ownedBy(a, db) && !ownedBy(b, da);
}

bool PhysicsWorld::TriggerPairWanted(const btCollisionObject* trigger, const btCollisionObject* other) const {
  const Collider& t = *static_cast<const Collider*>(trigger->getUserPointer());
  LayerMask otherLayers = 0;
  bool otherMoves = true;
  const RigidBody* otherBody = nullptr;
  const Entity* otherEntity = nullptr;
  if (other->getUserIndex() == kBodyObject) {
    otherBody = static_cast<const RigidBody*>(other->getUserPointer());
    otherLayers = otherBody->colliderLayers_;
  } else {
    const Collider& o = *static_cast<const Collider*>(other->getUserPointer());
    otherLayers = LayerBit(o.layer_);
    otherMoves = o.IsController() || o.body_;
    otherBody = o.body_;
    otherEntity = &o.entity();
  }
  if ((layerMatrix_[t.layer_] & otherLayers) == 0) return false;
  // Static against static never reports: neither side can move into the other.
  if (!otherMoves && !t.IsController() && !t.body_) return false;
  if (t.body_ && t.body_ == otherBody) return false;
  return otherEntity != &t.entity();
}

}  // namespace platform
