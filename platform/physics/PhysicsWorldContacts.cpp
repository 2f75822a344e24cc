// Collision starts and trigger entries found after a step, and their delivery.
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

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
  for (Entity* e : entities) {
    std::vector<Ref<Component>> comps;
    for (const auto& comp : e->Components()) comps.emplace_back(comp.get());
    for (auto& r : comps)
      if (r && r->IsActiveAndEnabled()) call(*r);
  }
}

}  // namespace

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

}  // namespace platform
