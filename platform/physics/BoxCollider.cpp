#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/Entity.h"
#include "platform/physics/BulletConvert.h"

namespace platform {

void BoxCollider::SetSize(Vec3 size) {
  size_ = size;
  Changed();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(Vec3 scale) {
  const Vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, Vec3(1e-3f));
  auto shape = std::make_unique<btBoxShape>(ToBt(half));
  // Keep the margin inside small boxes so they are not fattened.
  shape->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
  return shape;
}

}  // namespace platform
