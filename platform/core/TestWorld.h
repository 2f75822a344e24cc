#pragma once
// A headless world for tests: fixed frame time, seeded random, captured log lines.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/World.h"

namespace platform {

class TestWorld {
 public:
  explicit TestWorld(uint32_t seed = 12345, float framesPerSecond = 60.f);
  ~TestWorld();

  World world;
  float frameTime;
  std::vector<std::string> lines;  // every log line, in order

  void SetFrameRate(float framesPerSecond) { frameTime = 1.f / framesPerSecond; }
  void RunFrame() { world.Frame(frameTime); }
  void RunFrames(int n);
  // Frames until at least `seconds` more game time has passed.
  void RunSeconds(double seconds);
  bool HasLine(std::string_view line) const;
  int CountLines(std::string_view line) const;
  // Lines containing `part`.
  std::vector<std::string> LinesWith(std::string_view part) const;

 private:
  int sink_;
};

}  // namespace platform
