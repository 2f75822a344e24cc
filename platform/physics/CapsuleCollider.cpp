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
  return std::make_unique<btCapsuleShape>(r, std::max(0.f, h - 2.f * r));
}

bool CapsuleCollider::ContainsPoint(Vec3 world) const {
  const Vec3 s = ShapeScale();
  const float r = radius_ * std::max(s.x, s.z);
  const float half = std::max(0.f, height_ * s.y * 0.5f - r);
  const Vec3 local = glm::inverse(WorldRotation()) * (world - WorldCenter());
  const Vec3 nearest(0.f, std::clamp(local.y, -half, half), 0.f);
  return glm::length(local - nearest) <= r;
}

}  // namespace platform
