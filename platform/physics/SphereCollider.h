#pragma once
#include "platform/physics/Collider.h"

namespace platform {

// The radius is scaled by the largest axis of the entity's world scale.
class SphereCollider : public Collider {
 public:
  explicit SphereCollider(float radius = 0.5f) : radius_(radius) {}
  float Radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(Vec3 scale) override;

 private:
  float radius_;
};

}  // namespace platform
