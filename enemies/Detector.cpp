/*
 * Finds the Enemy above it at start, then calls PlayerDetected each time a collider tagged Player
 * or Projectile enters the volume.
 */
#include "enemies/Detector.h"

#include "enemies/Enemy.h"
#include "platform/core/Entity.h"
#include "platform/physics/Collider.h"

using namespace platform;

namespace game {

void Detector::OnStart() { thisEnemy = Ref<Enemy>(entity().GetInParent<Enemy>()); }

void Detector::OnTriggerEntered(Collider& other) {
  if (other.entity().CompareTag("Player") && thisEnemy) thisEnemy->PlayerDetected();
  if (other.entity().CompareTag("Projectile") && thisEnemy) thisEnemy->PlayerDetected();
}

}  // namespace game
