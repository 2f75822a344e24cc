/*
 * Passes a player's entry into the trigger on to that player's controller.
 */
#include "level/DungeonExit.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "player/FPS_Player_Controller.h"

using namespace platform;

namespace game {

void DungeonExit::OnTriggerEntered(Collider& other) {
  if (!other.entity().CompareTag("Player")) return;
  // Without a controller on the collider's own object, only the log line follows.
  if (auto* player = other.entity().Get<FPS_Player_Controller>()) player->ExitFound();
  world().Logger().Info("Found Exit");
}

}  // namespace game
