/*
 * Keeps a radius, reports each change through Changed(), and hands Bullet a sphere never smaller
 * than 0.001, even when the scale is zero.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace platform {

namespace {
float MaxAxis(Vec3 s) { return std::max({s.x, s.y, s.z}); }
}  // namespace

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  Changed();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(Vec3 scale) {
  return std::make_unique<btSphereShape>(std::max(1e-3f, radius_ * MaxAxis(scale)));
}

}  // namespace platform
