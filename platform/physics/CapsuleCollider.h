#pragma once
#include "platform/physics/Collider.h"

namespace platform {

// Along the entity's local Y; height is the total height including both caps.
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider(float radius = 0.5f, float height = 2.f) : radius_(radius), height_(height) {}
  float Radius() const { return radius_; }
  float Height() const { return height_; }
  void SetRadius(float radius);
  void SetHeight(float height);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(Vec3 scale) override;

 private:
  float radius_;
  float height_;
};

}  // namespace platform
