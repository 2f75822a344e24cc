#pragma once
// Where the player is placed. It gives the level an ear until the player arrives.
#include "platform/core/Component.h"

namespace game {

class PlayerSpawn : public platform::Component {
 public:
  void OnCreate() override;
};

}  // namespace game
