#pragma once
// Runs the level manager's dungeon build once the manager has collected the rooms, before
// the enemies start and a second before the player arrives (who counts the enemies then).
#include "platform/core/Component.h"

namespace content {

class DungeonBuildStep : public platform::Component {
 public:
  static constexpr int kOrder = 202;  // after the level manager (201), before detectors (203)
  void OnStart() override;
};

}  // namespace content
