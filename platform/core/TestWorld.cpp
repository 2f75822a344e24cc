/*
 * Drives a World by hand at a fixed frame time and copies each log line into lines, which the
 * query methods search.
 */
#include "platform/core/TestWorld.h"

#include <algorithm>

namespace platform {

TestWorld::TestWorld(uint32_t seed, float framesPerSecond)
    : world(WorldOptions{seed, false}), frameTime(1.f / framesPerSecond) {
  sink_ = world.Logger().AddSink([this](Log::Level, const std::string& line) { lines.push_back(line); });
}

// Members are destroyed in reverse order, so lines goes before world. Detaching first keeps
// anything logged during the world's teardown out of a dead vector.
TestWorld::~TestWorld() { world.Logger().RemoveSink(sink_); }

void TestWorld::RunFrames(int n) {
  for (int i = 0; i < n; ++i) RunFrame();
}

void TestWorld::RunSeconds(double seconds) {
  const double until = world.Now() + seconds;
  while (world.Now() + 1e-7 < until) RunFrame();
}

bool TestWorld::HasLine(std::string_view line) const { return CountLines(line) > 0; }

int TestWorld::CountLines(std::string_view line) const {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

std::vector<std::string> TestWorld::LinesWith(std::string_view part) const {
  std::vector<std::string> out;
  for (const auto& l : lines)
    if (l.find(part) != std::string::npos) out.push_back(l);
  return out;
}

}  // namespace platform
