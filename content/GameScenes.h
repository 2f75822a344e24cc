#pragma once
// The game's build list: 1 the player scene, 2 the first level.
#include "platform/core/BuildList.h"

namespace platform {
class World;
}

namespace content {

inline constexpr int kPlayerScene = 1;
inline constexpr int kFirstLevel = 2;
inline constexpr int kTestScene = 8;  // the spawners and generators, for trying them out

void RegisterGameScenes(platform::BuildList& builds);
void BuildPlayerScene(platform::World& world);
void BuildFirstLevel(platform::World& world);
void BuildTestScene(platform::World& world);

}  // namespace content
