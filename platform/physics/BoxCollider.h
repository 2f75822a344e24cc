/*
 * Holds a box size, one unit a side by default, and builds a scaled Bullet shape from it.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
 public:
  explicit BoxCollider(Vec3 size = Vec3(1.f)) : size_(size) {}
  Vec3 Size() const { return size_; }
  void SetSize(Vec3 size);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(Vec3 scale) override;

 private:
  Vec3 size_;
};

}  // namespace platform
