#pragma once
#include <cstdint>

namespace platform {

// Game time. The frame time is whatever the caller of World::Frame passes (real time in
// the game, fixed in tests); inside a physics step DeltaTime reads the fixed step.
struct Clock {
  float deltaTime = 0.f;        // this frame's time, or the fixed step inside a physics step
  float frameDeltaTime = 0.f;   // this frame's time, always
  double time = 0.0;            // game time since start, at the start of this frame
  float fixedDeltaTime = 0.02f; // physics step
  double fixedTime = 0.0;       // time up to which physics has been stepped
  float maxDeltaTime = 1.f / 3.f;  // physics never catches up more than this in one frame
  uint64_t frameCount = 0;
  bool inPhysicsStep = false;
  double realTimeSinceStart = 0.0;  // the app fills this from its wall clock
};

}  // namespace platform
