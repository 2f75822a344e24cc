/*
 * Hides all the wall models, then shows the one drawn.
 */
#include "level/RandomWall.h"

#include "platform/core/World.h"

using namespace platform;

namespace game {

void RandomWall::OnStart() {
  for (auto& w : Walls)
    if (w) w->SetActive(false);
  const int pick = world().Rand().Int(0, static_cast<int>(Walls.size()));
  // An empty list has no entry to show, so the index is checked first.
  if (static_cast<size_t>(pick) < Walls.size() && Walls[static_cast<size_t>(pick)])
    Walls[static_cast<size_t>(pick)]->SetActive(true);
}

}  // namespace game
