#include "platform/render/SkinRenderer.h"

#include <cmath>

#include "platform/core/Entity.h"

namespace platform {

bool SkinRenderer::BoneVisible(size_t bone) const {
  if (bone >= bones.size()) return false;
  const Entity* b = bones[bone].get();
  if (!b || !b->ActiveInHierarchy()) return false;
  const Vec3 s = b->LossyScale();
  constexpr float kGone = 1e-4f;
  return std::fabs(s.x) > kGone && std::fabs(s.y) > kGone && std::fabs(s.z) > kGone;
}

}  // namespace platform
