#include "player/pushbodies.h"

#include "platform/core/Entity.h"
#include "platform/physics/ControllerHit.h"
#include "platform/physics/RigidBody.h"

using namespace platform;

namespace game {

namespace {
constexpr float kStandOnSlope = -0.3f;  // move directions steeper down than this stand on it
}  // namespace

void pushbodies::OnControllerHit(const ControllerHit& hit) {
  RigidBody* body = hit.body;
  if (!body || body->IsKinematic() || body->entity().CompareTag("Pickup")) return;
  // Moving down onto it: standing on a box must not shove it.
  if (hit.moveDirection.y < kStandOnSlope) return;
  const Vec3 flat = SafeNormalize(Vec3(hit.moveDirection.x, 0.f, hit.moveDirection.z));
  body->SetVelocity(flat * pushPower * body->Mass());
}

}  // namespace game
