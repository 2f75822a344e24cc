#include "platform/physics/CharacterController.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/CallEachLive.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/ControllerHit.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace platform {

namespace {

// Distance kept from surfaces after a sweep, so the next sweep does not start touching.
constexpr float kGap = 0.005f;

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  const btCollisionObject* self = nullptr;
  const PhysicsWorld* physics = nullptr;
  int layer = 0;
  btVector3 dir;
  Collider* hit = nullptr;
  btVector3 point, normal;
  bool needsCollision(btBroadphaseProxy* proxy) const override { return proxy->m_clientObject != self; }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = PhysicsWorld::ColliderOf(r.m_hitCollisionObject, child);
    if (!c || c->IsTrigger() || !c->IsActiveAndEnabled()) return m_closestHitFraction;
    if (!physics->LayersCollide(layer, c->entity().Layer())) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Surfaces we move away from or along do not block.
    if (n.dot(dir) >= -1e-4f) return m_closestHitFraction;
    if (hit && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    hit = c;
    point = r.m_hitPointLocal;
    normal = n;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
};

// The deepest overlap of the capsule with something solid that does not move by itself.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self = nullptr;
  const PhysicsWorld* physics = nullptr;
  int layer = 0;
  btVector3 push{0, 0, 0};  // out of the deepest overlap, full depth
  btScalar deepest = 0;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxy->m_clientObject != self && ContactResultCallback::needsCollision(proxy);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                           const btCollisionObjectWrapper* b, int, int indexB) override {
    const bool selfIsA = a->getCollisionObject() == self;
    const btCollisionObject* other = selfIsA ? b->getCollisionObject() : a->getCollisionObject();
    Collider* c = PhysicsWorld::ColliderOf(other, selfIsA ? indexB : indexA);
    if (!c || c->IsTrigger() || !c->IsActiveAndEnabled()) return 0;
    if (!physics->LayersCollide(layer, c->entity().Layer())) return 0;
    if (RigidBody* body = c->AttachedBody(); body && !body->IsKinematic()) return 0;
    const btScalar depth = -cp.getDistance();
    if (depth <= deepest) return 0;
    // The normal on B points from B toward A.
    const btVector3 out = selfIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    deepest = depth;
    push = out * depth;
    return 0;
  }
};

}  // namespace

Vec3 CharacterController::Depenetrate(Vec3 pos) {
  // Put down inside something (a teleport): step out of it, as a character would.
  for (int iter = 0; iter < 4; ++iter) {
    object_->setWorldTransform(ToBt(pos, kIdentity));
    OverlapCallback cb;
    cb.self = object_.get();
    cb.physics = physics_;
    cb.layer = entity().Layer();
    physics_->dynamics_->contactTest(object_.get(), cb);
    if (cb.deepest <= kGap) break;
    pos += ToVec(cb.push) + glm::normalize(ToVec(cb.push)) * kGap;
  }
  return pos;
}

Vec3 CharacterController::WorldCenter() const { return entity().Position() + entity().Rotation() * center; }

std::unique_ptr<btCollisionShape> CharacterController::BuildShape(Vec3) {
  builtRadius_ = radius;
  builtHeight_ = height;
  const float r = std::max(1e-3f, radius);
  return std::make_unique<btCapsuleShape>(r, std::max(0.f, height - 2.f * r));
}

void CharacterController::Record(const SweepHit& hit) {
  for (const auto& h : hits_)
    if (h.collider == hit.collider) return;
  hits_.push_back(hit);
}

Vec3 CharacterController::Slide(Vec3 pos, Vec3 move, bool horizontal, bool stopOnWalkable, bool* landed) {
  const float walkable = std::cos(glm::radians(slopeLimit));
  auto* shape = static_cast<btConvexShape*>(shape_.get());
  Vec3 remaining = move;
  for (int iter = 0; iter < 4; ++iter) {
    const float len = glm::length(remaining);
    if (len < 1e-6f) break;
    const Vec3 dir = remaining / len;
    SweepCallback cb;
    cb.self = object_.get();
    cb.physics = physics_;
    cb.layer = entity().Layer();
    cb.dir = ToBt(dir);
    physics_->dynamics_->convexSweepTest(shape, ToBt(pos, kIdentity), ToBt(pos + remaining, kIdentity), cb);
    if (!cb.hit) {
      pos += remaining;
      break;
    }
    Vec3 n = glm::normalize(ToVec(cb.normal));
    const float into = std::max(-glm::dot(dir, n), 0.2f);
    const float travel = std::max(0.f, cb.m_closestHitFraction * len - kGap / into);
    pos += dir * travel;
    Record({cb.hit, ToVec(cb.point), n, cb.m_closestHitFraction});
    if (stopOnWalkable && n.y >= walkable) {
      if (landed) *landed = true;
      break;
    }
    remaining = dir * (len - travel);
    if (horizontal) {
      n.y = 0.f;
      if (glm::length(n) < 1e-4f) break;
      n = glm::normalize(n);
    }
    remaining -= n * glm::dot(remaining, n);
  }
  return pos;
}

void CharacterController::Move(Vec3 delta) {
  if (!physics_ || !IsActiveAndEnabled()) return;
  physics_->Prepare();
  if (!object_ || !shape_) return;
  hits_.clear();
  const Vec3 start = WorldCenter();
  Vec3 pos = Depenetrate(start);
  const Vec3 horiz(delta.x, 0.f, delta.z);
  const float vert = delta.y;
  const bool walking = glm::length(horiz) > 1e-6f;
  // Step climbing: lift by stepOffset, move across, then settle back down.
  float raised = 0.f;
  if (walking && grounded_ && stepOffset > 0.f && vert <= 0.f) {
    const Vec3 up = Slide(pos, Vec3(0.f, stepOffset, 0.f), false, false, nullptr);
    raised = up.y - pos.y;
    pos = up;
  }
  if (vert > 0.f) pos = Slide(pos, Vec3(0.f, vert, 0.f), false, false, nullptr);
  if (walking) pos = Slide(pos, horiz, true, false, nullptr);
  bool landed = false;
  const float down = raised + std::max(0.f, -vert);
  if (down > 0.f) pos = Slide(pos, Vec3(0.f, -down, 0.f), false, true, &landed);

  // Grounded: what the move landed on, else something walkable within skinWidth below.
  grounded_ = landed;
  if (!grounded_ && vert <= 0.f) {
    const float walkable = std::cos(glm::radians(slopeLimit));
    SweepCallback cb;
    cb.self = object_.get();
    cb.physics = physics_;
    cb.layer = entity().Layer();
    cb.dir = btVector3(0, -1, 0);
    const Vec3 probe = pos - Vec3(0.f, skinWidth + kGap, 0.f);
    physics_->dynamics_->convexSweepTest(static_cast<btConvexShape*>(shape_.get()), ToBt(pos, kIdentity),
                                         ToBt(probe, kIdentity), cb);
    grounded_ = cb.hit && cb.normal.normalized().y() >= walkable;
  }

  entity().SetPosition(pos - entity().Rotation() * center);
  physics_->PlaceOwnObject(*this);
  const float dt = world().DeltaTime();
  velocity_ = dt > 0.f ? (pos - start) / dt : Vec3(0.f);

  const float length = glm::length(delta);
  const Vec3 direction = length > 0.f ? delta / length : Vec3(0.f);
  const auto hits = std::move(hits_);
  hits_.clear();
  for (const auto& h : hits) {
    ControllerHit report;
    report.controller = this;
    report.collider = h.collider;
    report.body = h.collider->AttachedBody();
    report.entity = &h.collider->entity();
    report.point = h.point;
    report.normal = h.normal;
    report.moveDirection = direction;
    report.moveLength = length;
    CallEachLiveEnabled(entity().Components(), [&](Component& c) { c.OnControllerHit(report); });
  }
}

}  // namespace platform
