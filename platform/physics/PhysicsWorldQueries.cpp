// Rays and sphere overlaps.
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Entity.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldDetail.h"
#include "platform/physics/RigidBody.h"

namespace platform {

using namespace physics_detail;

namespace {
// Answers rays and sphere overlaps from the Bullet simulation. Each query turns away input that
// can match nothing, calls Prepare() so that Bullet holds the current poses, and then collects raw
// hits through a callback, with ColliderOf naming the collider behind each. Layer and enabled
// state are read from the components, since both callbacks accept every broadphase proxy. The ray
// filters inside its callback, because a rejected hit must not shorten it; the sphere filters
// afterwards.
struct RayCallback : btCollisionWorld::RayResultCallback {
  LayerMask mask = 0;
  Collider* best = nullptr;
  btVector3 normal;
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, child);
    // Returning the fraction unchanged lets the ray go on to whatever lies behind a collider that
    // is masked out or disabled.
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
    // Bullet may pass the probe as either side, so the other one is recorded.
    if (w0->getCollisionObject() == probe) found.emplace_back(w1->getCollisionObject(), i1);
    else found.emplace_back(w0->getCollisionObject(), i0);
    return 0;
  }
};
}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                LayerMask mask) {
  // Written as a negation so that a NaN distance is refused too. A direction near zero cannot be
  // normalized.
  if (!(maxDistance > 0.f) || glm::length(direction) < 1e-8f) return std::nullopt;
  Prepare();
  const Vec3 dir = glm::normalize(direction);
  // An endless ray stops just past the farthest corner of everything in the world: an end
  // point at infinity would give Bullet no finite segment to test.
  if (std::isinf(maxDistance)) {
    btVector3 lo, hi;
    broadphase_->getBroadphaseAabb(lo, hi);
    float reach = 0.f;
    // The bits of the index pick the corner: 5 (binary 101) is hi.x, lo.y, hi.z. The farthest of
    // the eight bounds the box from the origin whichever way the ray points.
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 c((corner & 1) ? hi.x() : lo.x(), (corner & 2) ? hi.y() : lo.y(), (corner & 4) ? hi.z() : lo.z());
      reach = std::max(reach, glm::length(c - origin));
    }
    if (!std::isfinite(reach)) return std::nullopt;
    maxDistance = reach + 1.f;
  }
  const Vec3 to = origin + dir * maxDistance;
  RayCallback cb;
  cb.mask = mask;
  dynamics_->rayTest(ToBt(origin), ToBt(to), cb);
  if (!cb.best) return std::nullopt;
  RaycastHit hit;
  hit.collider = cb.best;
  hit.body = cb.best->AttachedBody();
  hit.entity = &cb.best->entity();
  // The fraction is a share of the segment actually cast: 0.25 of 40 units gives 10. For an
  // endless ray maxDistance has been replaced by the finite reach above.
  hit.distance = cb.m_closestHitFraction * maxDistance;
  hit.point = origin + dir * hit.distance;
  hit.normal = SafeNormalize(ToVec(cb.normal));
  return hit;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 centre, float radius, LayerMask mask,
                                                   size_t maxResults) {
  std::vector<Collider*> out;
  if (radius <= 0.f || maxResults == 0) return out;
  Prepare();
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
  // Sorted before the cut, so that maxResults keeps the colliders created first.
  std::sort(out.begin(), out.end(), BySequence);
  if (out.size() > maxResults) out.resize(maxResults);
  return out;
}

}  // namespace platform
