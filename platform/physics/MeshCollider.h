#pragma once
// A static triangle mesh at the entity's world scale. It never moves with a body's
// simulation: on a body's entity it still acts as a static collider following the entity.
#include <memory>

#include "platform/geometry/Mesh.h"
#include "platform/physics/Collider.h"

class btTriangleMesh;

namespace platform {

class MeshCollider : public Collider {
 public:
  explicit MeshCollider(std::shared_ptr<const Mesh> mesh);
  ~MeshCollider() override;
  const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(Vec3 scale) override;
  bool CanJoinBody() const override { return false; }

 private:
  std::shared_ptr<const Mesh> mesh_;
  std::unique_ptr<btTriangleMesh> triangles_;
};

}  // namespace platform
