#include "player/AutoAim.h"

#include <limits>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

using namespace platform;

namespace game {

namespace {
// The view ray has no length limit: an enemy anywhere along the view line draws the barrel.
constexpr float kEndless = std::numeric_limits<float>::infinity();
}  // namespace

void AutoAim::AutoAimTarget() {
  if (!gunBarrel || !fpsCamera) return;
  Entity& barrel = *gunBarrel;
  const Entity& eye = fpsCamera->entity();
  const Vec3 look = eye.Forward();
  const auto hit = world().Service<PhysicsWorld>().Raycast(eye.Position(), look, kEndless, enemyLayer);
  if (!hit) {
    barrel.SetRotation(LookRotation(look, kUp));
    return;
  }
  // A straight-line blend of the two directions, not of angles.
  const float t = Clamp01(aimSpeed * DeltaTime());
  const Vec3 f = barrel.Forward();
  const Vec3 d = SafeNormalize(hit->point - barrel.Position());
  barrel.SetRotation(LookRotation(f + (d - f) * t, kUp));
}

}  // namespace game
