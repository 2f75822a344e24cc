// dungeon-shooter: for now a headless demo that runs a small scene and prints its log.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/World.h"

using namespace platform;

namespace {
// Circles its entity and reports every second.
struct Orbiter : Component {
  Orbiter() { Expose("Report", &Orbiter::Report); }
  void OnStart() override { InvokeRepeating("Report", 1.f, 1.f); }
  void OnFrame() override { entity().TurnAboutUp(90.f * DeltaTime()); }
  void Report() {
    const Vec3 f = entity().Forward();
    char line[128];
    std::snprintf(line, sizeof line, "t=%.1f s: facing (%.2f, %.2f, %.2f)", Now(), f.x, f.y, f.z);
    world().Logger().Info(line);
  }
};
}  // namespace

int main(int argc, char** argv) {
  double seconds = 3.0;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) seconds = std::atof(argv[++i]);
    else if (!std::strcmp(argv[i], "--version")) {
      std::printf("dungeon-shooter %s\n", DS_VERSION);
      return 0;
    }
  }
  World world;
  world.Builds().Add(0, "demo", [](World& w) { w.CreateEntity("orbiter").Add<Orbiter>(); });
  world.LoadSingleNow(0);
  world.Logger().Info("dungeon-shooter " DS_VERSION ": headless demo");
  const float dt = 1.f / 60.f;
  while (world.Now() < seconds) world.Frame(dt);
  world.Logger().Info("demo finished");
  return 0;
}
