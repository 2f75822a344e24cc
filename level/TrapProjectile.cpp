/*
 * Passes the entry of a collider tagged "Player" on to its controller as damage.
 */
#include "level/TrapProjectile.h"

#include "platform/core/Entity.h"
#include "platform/physics/Collider.h"
#include "player/FPS_Player_Controller.h"

namespace game {

void TrapProjectile::OnTriggerEntered(platform::Collider& other) {
  if (!other.entity().CompareTag("Player")) return;
  // The controller must sit on the collider's own object; otherwise the entry does nothing.
  if (auto* player = other.entity().Get<FPS_Player_Controller>()) player->TakeDamage(DamageAmount);
}

}  // namespace game
