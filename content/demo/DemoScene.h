#pragma once
// The demo scenes: a lit, foggy room with a coloured box, a particle burst, a label, a
// half-filled bar and a button; and a grid of rooms for the frame-time benchmark.
#include "platform/core/BuildList.h"
#include "platform/math/MathUtil.h"

namespace platform {
class World;
}

namespace demo {

inline constexpr const char* kBarFillName = "DemoBarFill";
inline constexpr const char* kBoxName = "DemoBox";
inline constexpr const char* kButtonName = "DemoButton";
// Deep in the room, where only fog is seen.
inline constexpr platform::Vec3 kFogSample{2.5f, 2.4f, 30.f};
inline constexpr int kRoomIndex = 0;
inline constexpr int kGridIndex = 1;

void BuildDemoRoom(platform::World& world);
// n x n connected rooms, each with a box and a light.
void BuildRoomGrid(platform::World& world, int n);
// Build index 0: the demo room; 1: the 5 x 5 room grid.
void RegisterDemoScenes(platform::BuildList& builds);

}  // namespace demo
