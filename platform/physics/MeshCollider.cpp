#include "platform/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/physics/BulletConvert.h"

namespace platform {

MeshCollider::MeshCollider(std::shared_ptr<const Mesh> mesh) : mesh_(std::move(mesh)) {}
MeshCollider::~MeshCollider() = default;

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(Vec3 scale) {
  // The old shape is gone before this runs, so the old triangles can go too.
  triangles_ = std::make_unique<btTriangleMesh>();
  if (mesh_) {
    const auto& p = mesh_->positions;
    for (size_t i = 0; i + 2 < mesh_->indices.size(); i += 3)
      triangles_->addTriangle(ToBt(p[mesh_->indices[i]] * scale), ToBt(p[mesh_->indices[i + 1]] * scale),
                              ToBt(p[mesh_->indices[i + 2]] * scale));
  }
  if (triangles_->getNumTriangles() == 0) return std::make_unique<btEmptyShape>();
  return std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true);
}

}  // namespace platform
