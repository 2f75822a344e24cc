// Collision starts and trigger entries found after a step, and their delivery.
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <utility>

#include "platform/core/CallEachLive.h"
#include "platform/core/Entity.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsWorldDetail.h"
#include "platform/physics/RigidBody.h"

namespace platform {

using namespace physics_detail;

namespace {

// Contact points closer than this count as touching.
constexpr float kTouch = 0.005f;

// Calls each component of the collider's entity, and of its body's entity when that is a
// different one. Components are re-checked before each call: a handler may disable them.
template <class F>
void ForReceivers(Collider& c, F&& call) {
  std::vector<Entity*> entities{&c.entity()};
  if (RigidBody* b = c.AttachedBody(); b && &b->entity() != &c.entity()) entities.push_back(&b->entity());
  for (Entity* e : entities) CallEachLiveEnabled(e->Components(), call);
}

}  // namespace

namespace {

Vec3 VelocityOf(Collider& c, RigidBody* body, bool controller) {
  if (controller) return static_cast<CharacterController&>(c).Velocity();
  if (body) return body->Velocity();
  return Vec3(0.f);
}

// Ordered by the two colliders' sequences: delivery order does not depend on Bullet's.
template <class T>
bool BySequences(const T& x, const T& y) {
  const uint64_t xa = x.a->Sequence(), ya = y.a->Sequence();
  return xa != ya ? xa < ya : x.b->Sequence() < y.b->Sequence();
}

std::pair<uint64_t, uint64_t> KeyOf(uint64_t x, uint64_t y) { return {std::min(x, y), std::max(x, y)}; }

template <class Pair>
bool Contains(const std::vector<Pair>& sorted, const Pair& key) {
  return std::binary_search(sorted.begin(), sorted.end(), key);
}

}  // namespace

void PhysicsWorld::DetectContacts() {
  struct Touch {
    Collider* a;
    Collider* b;
    ContactPoint point;  // normal from b toward a
  };
  std::vector<Touch> touches;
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
      if (b->Sequence() < a->Sequence()) {
        std::swap(a, b);
        cp.normal = -cp.normal;
      }
      touches.push_back({a, b, cp});
    }
  }
  // Points of one pair stay in the order Bullet gave them.
  std::stable_sort(touches.begin(), touches.end(), BySequences<Touch>);
  struct Event {
    Ref<Collider> self, other;
    std::vector<ContactPoint> points;
    Vec3 relativeVelocity;
  };
  std::vector<Event> events;
  std::vector<Pair> keys;
  keys.reserve(touches.size());
  for (size_t i = 0; i < touches.size();) {
    size_t end = i + 1;
    while (end < touches.size() && touches[end].a == touches[i].a && touches[end].b == touches[i].b) ++end;
    Collider& a = *touches[i].a;
    Collider& b = *touches[i].b;
    const Pair key = KeyOf(a.attachId_, b.attachId_);
    keys.push_back(key);
    if (!Contains(touchPairs_, key)) {
      auto pre = [](Collider& c) {
        if (RigidBody* body = c.body_; body && !body->kinematic_) return body->preStepVelocity_;
        return VelocityOf(c, c.body_, c.IsController());
      };
      const Vec3 va = pre(a), vb = pre(b);
      std::vector<ContactPoint> points, flipped;
      for (size_t k = i; k < end; ++k) {
        points.push_back(touches[k].point);
        flipped.push_back(touches[k].point);
        flipped.back().normal = -flipped.back().normal;
      }
      events.push_back({a, b, std::move(points), va - vb});
      events.push_back({b, a, std::move(flipped), vb - va});
    }
    i = end;
  }
  std::sort(keys.begin(), keys.end());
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

// Exact overlap of one broadphase pair: the colliders of each side that touch or cross.
struct PairOverlapCallback : btCollisionWorld::ContactResultCallback {
  struct Hit {
    const btCollisionObject* a;
    int indexA;
    const btCollisionObject* b;
    int indexB;
  };
  std::vector<Hit>* found = nullptr;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    if (cp.getDistance() > 0.f) return 0;
    found->push_back({w0->getCollisionObject(), i0, w1->getCollisionObject(), i1});
    return 0;
  }
};

}  // namespace

void PhysicsWorld::DetectTriggers() {
  // The broadphase holds only the trigger pairs that passed the layer, movement and
  // same-body tests (TriggerPairWanted), kept up to date as objects move; only those get
  // the exact test.
  struct Overlap {
    Collider* a;  // the trigger (the earlier one when both are)
    Collider* b;
    Pair key;
  };
  std::vector<Overlap> now;
  std::vector<PairOverlapCallback::Hit> hits;
  btOverlappingPairCache& cache = *dynamics_->getPairCache();
  const int count = cache.getNumOverlappingPairs();
  btBroadphasePair* pairs = count > 0 ? cache.getOverlappingPairArrayPtr() : nullptr;
  for (int i = 0; i < count; ++i) {
    auto* x = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    auto* y = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    if (!IsTriggerObject(x) && !IsTriggerObject(y)) continue;
    hits.clear();
    PairOverlapCallback cb;
    cb.found = &hits;
    dynamics_->contactPairTest(x, y, cb);
    for (const auto& h : hits) {
      Collider* p = ColliderOf(h.a, h.indexA);
      Collider* q = ColliderOf(h.b, h.indexB);
      if (!p || !q || p == q || !p->IsActiveAndEnabled() || !q->IsActiveAndEnabled()) continue;
      // The trigger side first; of two triggers, the one made first.
      if (!p->trigger_ || (q->trigger_ && q->Sequence() < p->Sequence())) std::swap(p, q);
      if (!p->trigger_) continue;
      if (!(p->IsController() || p->body_) && !(q->IsController() || q->body_)) continue;
      if (&p->entity() == &q->entity()) continue;
      if (p->body_ && p->body_ == q->body_) continue;
      if (!LayersCollide(p->layer_, q->layer_)) continue;
      now.push_back({p, q, KeyOf(p->attachId_, q->attachId_)});
    }
  }
  std::sort(now.begin(), now.end(), BySequences<Overlap>);
  std::vector<Pair> keys;
  keys.reserve(now.size());
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> events;
  for (size_t i = 0; i < now.size(); ++i) {
    const Overlap& o = now[i];
    // One pair can meet in several points; sorted, its repeats are neighbours.
    if (i > 0 && now[i - 1].a == o.a && now[i - 1].b == o.b) continue;
    keys.push_back(o.key);
    if (Contains(triggerPairs_, o.key)) continue;
    events.emplace_back(o.a, o.b);
    events.emplace_back(o.b, o.a);
  }
  std::sort(keys.begin(), keys.end());
  triggerPairs_ = std::move(keys);
  for (auto& [self, other] : events) {
    if (!self || !other || !self->IsActiveAndEnabled() || !other->IsActiveAndEnabled()) continue;
    Collider& otherRef = *other;
    ForReceivers(*self, [&](Component& comp) { comp.OnTriggerEntered(otherRef); });
  }
}

}  // namespace platform
