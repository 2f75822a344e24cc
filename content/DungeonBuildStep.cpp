/*
 * Starts the dungeon build on the manager beside it, or does nothing without one.
 */
#include "content/DungeonBuildStep.h"

#include "level/DungeonManager.h"
#include "platform/core/Entity.h"

namespace content {

void DungeonBuildStep::OnStart() {
  if (auto* manager = entity().Get<game::DungeonManager>()) manager->MakeSimpleDungeon();
}

}  // namespace content
