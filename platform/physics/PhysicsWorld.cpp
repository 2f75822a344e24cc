// Set-up, the layer matrix, and which component a Bullet object stands for.
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <vector>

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

// Bullet's pair cache finds an object's pairs by walking every pair, once to let go of
// them and once more to drop them, for each object taken out: quadratic when a crowd's
// bodies are rebuilt at start or torn down. This one also keeps each proxy's partners.
class PairCache : public btHashedOverlappingPairCache {
 public:
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override {
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
    if (getNumOverlappingPairs() > before) {
      partners_[a].push_back(b);
      partners_[b].push_back(a);
    }
    return pair;
  }
  void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* d) override {
    const int before = getNumOverlappingPairs();
    void* info = btHashedOverlappingPairCache::removeOverlappingPair(a, b, d);
    if (getNumOverlappingPairs() < before) {
      Forget(a, b);
      Forget(b, a);
    }
    return info;
  }
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* d) override {
    auto it = partners_.find(proxy);
    if (it == partners_.end()) return;
    for (btBroadphasePair* pair : PairsOf(proxy, it->second)) cleanOverlappingPair(*pair, d);
  }
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* d) override {
    auto it = partners_.find(proxy);
    if (it == partners_.end()) return;
    // The lowest-placed pair first, again after each removal (the last pair fills the
    // gap): the order of a walk that removes as it goes, so the pairs left keep theirs.
    const std::vector<btBroadphasePair*> sorted = PairsOf(proxy, it->second);
    std::deque<btBroadphasePair*> pairs(sorted.begin(), sorted.end());
    while (!pairs.empty()) {
      btBroadphasePair* at = pairs.front();
      pairs.pop_front();
      btBroadphasePair* last = &getOverlappingPairArray()[getNumOverlappingPairs() - 1];
      const bool lastIsOurs = !pairs.empty() && pairs.back() == last;
      removeOverlappingPair(at->m_pProxy0, at->m_pProxy1, d);
      if (lastIsOurs) {  // it now sits where the removed one was, below every other
        pairs.pop_back();
        pairs.push_front(at);
      }
    }
    partners_.erase(proxy);
  }

 private:
  void Forget(btBroadphaseProxy* a, btBroadphaseProxy* b) {
    auto it = partners_.find(a);
    if (it == partners_.end()) return;
    std::vector<btBroadphaseProxy*>& v = it->second;
    auto at = std::find(v.begin(), v.end(), b);
    if (at != v.end()) {
      *at = v.back();
      v.pop_back();
    }
    if (v.empty()) partners_.erase(it);
  }
  // The proxy's pairs in the cache's own order, as a walk over every pair would meet them.
  std::vector<btBroadphasePair*> PairsOf(btBroadphaseProxy* proxy, const std::vector<btBroadphaseProxy*>& others) {
    std::vector<btBroadphasePair*> pairs;
    pairs.reserve(others.size());
    for (btBroadphaseProxy* other : others)
      if (btBroadphasePair* pair = findPair(proxy, other)) pairs.push_back(pair);
    std::sort(pairs.begin(), pairs.end());
    return pairs;
  }
  std::unordered_map<btBroadphaseProxy*, std::vector<btBroadphaseProxy*>> partners_;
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
  pairCache_ = std::make_unique<PairCache>();
  broadphase_ = std::make_unique<btDbvtBroadphase>(pairCache_.get());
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
  joints_.Tidy();
  colliders_.Tidy();
  bodies_.Tidy();
  for (Joint* j : std::vector<Joint*>(joints_.begin(), joints_.end())) RemoveJoint(*j);
  for (Collider* c : std::vector<Collider*>(colliders_.begin(), colliders_.end())) RemoveCollider(*c);
  for (RigidBody* b : std::vector<RigidBody*>(bodies_.begin(), bodies_.end())) RemoveBody(*b);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  auto set = [&](int x, int y) {
    if (collide) layerMatrix_[x] |= LayerBit(y);
    else layerMatrix_[x] &= ~LayerBit(y);
  };
  const uint32_t rowA = layerMatrix_[a], rowB = layerMatrix_[b];
  set(a, b);
  set(b, a);
  if (rowA == layerMatrix_[a] && rowB == layerMatrix_[b]) return;
  // Pairs already found were found under the old matrix.
  if (dynamics_->getNumCollisionObjects() == 0) return;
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
