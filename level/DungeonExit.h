#pragma once
// The way out of a dungeon: every time the player walks in, it tells the player the exit
// is found, which wins the level unless it is a town.
#include "platform/core/Component.h"

namespace platform {
class Collider;
}

namespace game {

class DungeonExit : public platform::Component {
 public:
  void OnTriggerEntered(platform::Collider& other) override;
};

}  // namespace game
