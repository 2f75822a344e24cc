#include "enemies/ZombieParts.h"

#include "enemies/ZombiePart.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"

using namespace platform;

namespace game {

namespace {
// The burst: a push of draw x kForceScale from a point kCentreHeight above the spawner,
// falling off to nothing at kRadius, for one physics step.
constexpr float kDrawMin = 0.f;
constexpr float kDrawMax = 2.f;
constexpr float kForceScale = 100.f;
constexpr float kCentreHeight = 1.f;
constexpr float kRadius = 5.f;
constexpr float kUpwardsModifier = 0.f;
}  // namespace

ZombieParts::ZombieParts() { Expose("SpawnParts", &ZombieParts::SpawnParts); }

void ZombieParts::SpawnParts() {
  if (isGibbed) return;
  World& w = world();
  const Vec3 position = entity().Position();
  const Quat rotation = entity().Rotation();
  const Vec3 centre = position + kUp * kCentreHeight;
  // A copy of the list: a part's own set-up may touch the spawner's.
  const std::vector<Template> parts = Parts;
  for (const Template& part : parts) {
    // An empty slot in the list has nothing to copy: it is passed over without a draw.
    if (!part) continue;
    Entity& copy = w.Spawn(part, position, rotation);
    RigidBody* body = copy.GetInChildren<RigidBody>();
    if (body) body->entity().Add<ZombiePart>();
    // One draw per copy, bodiless or not, so the draws stay in step with the list.
    const float draw = w.Rand().Float(kDrawMin, kDrawMax);
    if (body) body->AddExplosionForce(draw * kForceScale, centre, kRadius, kUpwardsModifier, ForceMode::Force);
  }
  isGibbed = true;
}

}  // namespace game
