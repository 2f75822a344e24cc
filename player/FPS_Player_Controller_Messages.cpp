#include "platform/core/World.h"
#include "platform/ui/UiText.h"
#include "player/FPS_Player_Controller.h"

using namespace platform;

namespace game {

void FPS_Player_Controller::ExitFound() {
  foundExit = true;
  world().Logger().Info("Set foundExit to TRUE");
}

// The copy keeps the template's own placement under the root; what it does afterwards
// (rising, fading, going away) is the template's behaviour.
void FPS_Player_Controller::PickUpMessageSpawn(const std::string& message) {
  if (!PickUpMessage) return;
  Entity& copy = world().Spawn(PickUpMessage, PickUpMessagesRoot.get());
  if (auto* label = copy.GetInChildren<UiText>()) label->text = message;
}

}  // namespace game
