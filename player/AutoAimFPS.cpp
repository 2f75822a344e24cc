#include "player/AutoAimFPS.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

using namespace platform;

namespace game {

namespace {
// The enemies' detector spheres sit on the ignore-rays layer: they never block the view.
constexpr LayerMask kVisibilityLayers = AllLayersBut(kIgnoreRaysLayer);

// An angle in degrees brought into [0, 360).
float Wrap360(float degrees) {
  const float a = std::fmod(degrees, 360.f);
  return a < 0.f ? a + 360.f : a;
}
}  // namespace

void AutoAimFPS::AutoAimTarget() {
  if (!playerBody || !playerHead) return;
  const Vec3 eye = playerHead->Position();
  PhysicsWorld& physics = world().Service<PhysicsWorld>();
  std::vector<Entity*> candidates;
  for (Collider* c : physics.OverlapSphere(eye, aimAssistRange, enemyLayer)) candidates.push_back(&c->entity());
  if (candidates.empty()) return;
  // Nearest first; equal distances keep the overlap's order.
  std::stable_sort(candidates.begin(), candidates.end(), [&](const Entity* a, const Entity* b) {
    return Distance(eye, a->Position()) < Distance(eye, b->Position());
  });
  // Only the nearest visible candidate counts, even when it lies outside the cone.
  Ref<Entity> target;
  for (Entity* c : candidates)
    if (IsTargetVisible(*c)) {
      target = Ref<Entity>(c);
      break;
    }
  if (!target) return;
  const Vec3 d = SafeNormalize(target->Position() - eye);
  if (glm::dot(d, playerHead->Forward()) < aimThreshold) return;
  AimAtTarget(*target);
}

bool AutoAimFPS::IsTargetVisible(const Entity& candidate) {
  const Vec3 eye = playerHead->Position();
  const Vec3 toward = SafeNormalize(candidate.Position() - eye);
  const auto hit = world().Service<PhysicsWorld>().Raycast(eye, toward, aimAssistRange, kVisibilityLayers);
  if (!hit) return false;
  const Entity* struck = hit->body ? &hit->body->entity() : hit->entity;
  return struck == &candidate;
}

void AutoAimFPS::AimAtTarget(const Entity& target) {
  const float t = Clamp01(aimSpeed * DeltaTime());
  const Vec3 d = SafeNormalize(target.Position() - playerHead->Position());
  const Vec3 look = EulerAngles(LookRotation(d, kUp));  // pitch and yaw in [0, 360)
  const float p = look.x;
  const float y = look.y;
  playerBody->SetRotation(Slerp(playerBody->Rotation(), Euler(0.f, y, 0.f), t));
  // The shorter way round: a target 10 degrees up reads 350 and moves the pitch to -10.
  float delta = Wrap360(p - xRotation);
  if (delta > 180.f) delta -= 360.f;
  xRotation = Clamp(xRotation + delta * t, -maxVerticalAngle, maxVerticalAngle);
  playerHead->SetLocalRotation(Euler(xRotation, 0.f, 0.f));
}

}  // namespace game
