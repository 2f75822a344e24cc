/*
 * Provides the default part mesh, built on first use, and the test a bone must pass before it is
 * drawn.
 */
#include "platform/render/SkinRenderer.h"

#include <cmath>

#include "platform/core/Entity.h"

namespace platform {

std::shared_ptr<const Mesh> SkinRenderer::DefaultBoneMesh() {
  static const std::shared_ptr<const Mesh> box = Mesh::Box(Vec3(0.15f));
  return box;
}

bool SkinRenderer::BoneVisible(size_t bone) const {
  if (bone >= bones.size()) return false;
  const Entity* b = bones[bone].get();
  if (!b || !b->ActiveInHierarchy()) return false;
  const Vec3 s = b->LossyScale();
  constexpr float kGone = 1e-4f;
  // One flattened axis is enough to hide the part; fabs lets mirrored bones through.
  return std::fabs(s.x) > kGone && std::fabs(s.y) > kGone && std::fabs(s.z) > kGone;
}

}  // namespace platform
