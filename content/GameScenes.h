#pragma once
// The game's build list: 0 the main menu, 1 the player scene, 2 the village, 3 to 6 the
// dungeons (content/DungeonLevels.h), 7 the first level.
#include "platform/core/BuildList.h"

namespace platform {
class World;
}

namespace content {

inline constexpr int kMainMenu = 0;
inline constexpr int kPlayerScene = 1;
inline constexpr int kFirstLevel = 7;
inline constexpr int kTestScene = 8;  // the spawners and generators, for trying them out

void RegisterGameScenes(platform::BuildList& builds);
void BuildMainMenu(platform::World& world);
void BuildPlayerScene(platform::World& world);
void BuildFirstLevel(platform::World& world);
void BuildTestScene(platform::World& world);

}  // namespace content
