/*
 * Derives the view and projection matrices from the entity's pose and the lens fields at each
 * call, caching neither, and projects world points to pixels through both.
 */
#include "platform/render/Camera.h"

#include <atomic>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Entity.h"

namespace platform {

namespace {
std::atomic<uint64_t> nextStamp{1};
}

void Camera::OnEnable() { enableStamp_ = nextStamp++; }

Mat4 Camera::ViewMatrix() const {
  const Vec3 eye = entity().Position();
  const Quat q = entity().Rotation();
  // Left-handed: view space keeps +Z forward, so the world's winding and sides survive.
  return glm::lookAtLH(eye, eye + q * kForward, q * kUp);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect > 0.f ? aspect : 1.f, nearClip, farClip);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, Vec2 screenSize) const {
  const Vec4 viewPos = ViewMatrix() * Vec4(world, 1.f);
  const Vec4 clip = ProjectionMatrix(screenSize.x / screenSize.y) * viewPos;
  // At or behind the eye's plane the divide by w would blow up or mirror the point, so x and y are
  // zero and only the depth means anything.
  if (clip.w <= 1e-6f) return {0.f, 0.f, viewPos.z};
  const Vec2 ndc = Vec2(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y, viewPos.z};
}

}  // namespace platform
