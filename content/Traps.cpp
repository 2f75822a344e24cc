#include "content/Traps.h"

namespace content {

// Not built yet: the trap mechanisms and the torches; callers may place them already.
void BuildSpikeTrap(platform::World&, platform::Entity&) {}
void BuildBladeTrap(platform::World&, platform::Entity&) {}
void BuildWallTorch(platform::World&, platform::Entity&) {}

}  // namespace content
