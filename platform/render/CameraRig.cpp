/*
 * Eases the rotation by 1 - e^(-turnSpeed * dt), so frame rate doesn't change the pace: at speed
 * 2, half a second closes about 63%.
 */
#include "platform/render/CameraRig.h"

#include <cmath>

#include "platform/core/Entity.h"

namespace platform {

void CameraRig::OnFrame() {
  Entity* target = lookAt.get();
  if (!target) return;
  const Vec3 to = target->Position() - entity().Position();
  if (glm::length(to) < 1e-5f) return;
  const Quat want = LookRotation(to);
  const float t = 1.f - std::exp(-turnSpeed * DeltaTime());
  entity().SetRotation(Slerp(entity().Rotation(), want, t));
}

}  // namespace platform
