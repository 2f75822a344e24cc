#include "enemies/ZombiePart.h"

#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"
#include "player/FPS_Player_Controller.h"

using namespace platform;

namespace game {

namespace {
constexpr float kPush = 10.f;            // impulse per hit
constexpr float kMinDistance = 0.00001f;  // closer than this: no direction, no push

Ref<Entity> FindPlayer(const World& w) {
  auto* controller = w.FindFirst<FPS_Player_Controller>();
  return controller ? Ref<Entity>(controller->entity()) : Ref<Entity>();
}
}  // namespace

void ZombiePart::OnCreate() {
  thisRigidbody = entity().Get<RigidBody>();
  if (thisRigidbody) thisRigidbody->SetCollisionDetection(CollisionDetection::ContinuousDynamic);
  player = FindPlayer(world());
}

void ZombiePart::TakeDamage() {
  // Parts thrown out before the player arrived (or after it left) look for it again.
  if (!player) player = FindPlayer(world());
  if (!player || !thisRigidbody) return;
  const Vec3 from = player->Position();
  const Vec3 d = entity().Position() - from;
  const float length = Distance(entity().Position(), from);
  const Vec3 push = length > kMinDistance ? d / length * kPush : Vec3(0.f);
  thisRigidbody->AddForce(push, ForceMode::Impulse);
}

}  // namespace game
