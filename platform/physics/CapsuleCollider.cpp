/*
 * Builds an upright capsule shape from radius and total height, rebuilt through Changed().
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace platform {

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  Changed();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  Changed();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(Vec3 scale) {
  const float r = std::max(1e-3f, radius_ * std::max(scale.x, scale.z));
  const float h = height_ * scale.y;
  // Bullet wants the height between cap centres: radius 0.5, height 2 gives 1.
  return std::make_unique<btCapsuleShape>(r, std::max(0.f, h - 2.f * r));
}

}  // namespace platform
