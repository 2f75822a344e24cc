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
// Moving across, a contact this close to straight up is the floor being walked on.
constexpr float kFlatFloorNormal = 0.999f;
// How far past a slanted contact, and from how high, the face under it is looked up.
constexpr float kEdgeNudge = 0.02f;
constexpr float kEdgeProbeHeight = 0.2f;

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  const btCollisionObject* self = nullptr;
  const PhysicsWorld* physics = nullptr;
  int layer = 0;
  btVector3 dir;
  float floorNormal = 2.f;  // contacts with a normal's y at or above this are ignored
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
    // Surfaces we move away from or along do not block; nor, moving across, a floor whose
    // contact normal comes back a hair off vertical.
    if (n.dot(dir) >= -1e-4f) return m_closestHitFraction;
    if (n.normalized().y() >= floorNormal) return m_closestHitFraction;
    if (hit && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    hit = c;
    point = r.m_hitPointLocal;
    normal = n;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
};

// The nearest solid face a ray meets, the controller's own capsule left out.
struct FaceCallback : btCollisionWorld::RayResultCallback {
  const btCollisionObject* self = nullptr;
  const PhysicsWorld* physics = nullptr;
  int layer = 0;
  bool found = false;
  btVector3 normal{0, 0, 0};
  bool needsCollision(btBroadphaseProxy* proxy) const override { return proxy->m_clientObject != self; }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, child);
    if (!c || c->IsTrigger() || !c->IsActiveAndEnabled()) return m_closestHitFraction;
    if (!physics->LayersCollide(layer, c->entity().Layer())) return m_closestHitFraction;
    if (found && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    found = true;
    m_collisionObject = r.m_collisionObject;
    m_closestHitFraction = r.m_hitFraction;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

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
    if (horizontal) cb.floorNormal = kFlatFloorNormal;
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
    if (stopOnWalkable && IsGround(n, ToVec(cb.point), pos)) {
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

bool CharacterController::Sweep(Vec3 from, Vec3 to, SweepHit* hit) const {
  const Vec3 move = to - from;
  const float len = glm::length(move);
  if (len < 1e-6f) return false;
  SweepCallback cb;
  cb.self = object_.get();
  cb.physics = physics_;
  cb.layer = entity().Layer();
  cb.dir = ToBt(move / len);
  physics_->dynamics_->convexSweepTest(static_cast<btConvexShape*>(shape_.get()), ToBt(from, kIdentity),
                                       ToBt(to, kIdentity), cb);
  if (!cb.hit) return false;
  *hit = {cb.hit, ToVec(cb.point), glm::normalize(ToVec(cb.normal)), cb.m_closestHitFraction};
  return true;
}

bool CharacterController::IsGround(Vec3 normal, Vec3 point, Vec3 capsuleCentre) const {
  const float walkable = std::cos(glm::radians(slopeLimit));
  if (normal.y >= walkable) return true;
  if (normal.y <= 0.f) return false;
  // Resting on an edge, the capsule's contact normal leans toward it whatever the faces
  // are: judge by the face just past the contact, seen from above.
  Vec3 out(point.x - capsuleCentre.x, 0.f, point.z - capsuleCentre.z);
  const float outLen = glm::length(out);
  out = outLen > 1e-4f ? out / outLen : Vec3(0.f);
  const Vec3 from = point + out * kEdgeNudge + Vec3(0.f, kEdgeProbeHeight, 0.f);
  const Vec3 to = from - Vec3(0.f, 2.f * kEdgeProbeHeight, 0.f);
  FaceCallback cb;
  cb.self = object_.get();
  cb.physics = physics_;
  cb.layer = entity().Layer();
  physics_->dynamics_->rayTest(ToBt(from), ToBt(to), cb);
  return cb.found && cb.normal.normalized().y() >= walkable;
}

bool CharacterController::StepMove(Vec3 pos, Vec3 horiz, float drop, Vec3* result) {
  const size_t recorded = hits_.size();
  const float foot = pos.y - 0.5f * std::max(height, 2.f * radius);
  const Vec3 up = Slide(pos, Vec3(0.f, stepOffset, 0.f), false, false, nullptr);
  Vec3 p = Slide(up, horiz, true, false, nullptr);
  // As far down again, and the skin further: a flat top it stood on is met, not missed.
  const float down = (up.y - pos.y) + drop + skinWidth;
  SweepHit ground;
  if (down > 0.f && Sweep(p, p - Vec3(0.f, down, 0.f), &ground)) {
    p.y -= std::max(0.f, ground.fraction * down - kGap);
    // Standing on what it met, no higher than a step above where the move began.
    if (IsGround(ground.normal, ground.point, p) && ground.point.y - foot <= stepOffset + kGap) {
      Record(ground);
      *result = p;
      return true;
    }
  }
  hits_.resize(recorded);
  return false;
}

void CharacterController::Move(Vec3 delta) {
  if (!physics_ || !IsActiveAndEnabled()) return;
  // A broken input must not carry the capsule, or Bullet, off into infinity.
  if (!Finite(delta)) return;
  physics_->Prepare();
  if (!object_ || !shape_) return;
  hits_.clear();
  const Vec3 start = WorldCenter();
  Vec3 pos = Depenetrate(start);
  const Vec3 horiz(delta.x, 0.f, delta.z);
  const float vert = delta.y;
  const bool walking = glm::length(horiz) > 1e-6f;
  bool landed = false;
  // Walking on the ground: lift by stepOffset, move across, settle back down on to
  // ground no more than a step higher. Anything else (a riser too tall, a steep slope,
  // nothing below) takes the plain move instead.
  bool stepped = false;
  if (walking && grounded_ && stepOffset > 0.f && vert <= 0.f) {
    Vec3 result;
    stepped = StepMove(pos, horiz, std::max(0.f, -vert), &result);
    if (stepped) {
      pos = result;
      landed = true;
    }
  }
  if (!stepped) {
    if (vert > 0.f) pos = Slide(pos, Vec3(0.f, vert, 0.f), false, false, nullptr);
    if (walking) pos = Slide(pos, horiz, true, false, nullptr);
    if (vert < 0.f) pos = Slide(pos, Vec3(0.f, vert, 0.f), false, true, &landed);
  }

  // Grounded: what the move landed on, else ground within skinWidth below.
  grounded_ = landed;
  if (!grounded_ && vert <= 0.f) {
    SweepHit below;
    grounded_ = Sweep(pos, pos - Vec3(0.f, skinWidth + kGap, 0.f), &below) &&
                IsGround(below.normal, below.point, pos);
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
