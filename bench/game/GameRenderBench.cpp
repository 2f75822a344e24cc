// The game's scenes drawn for real at 1280 x 720 (software GL without a display): the first
// level and the 5 x 5 stress grid with 0, 100 and 300 enemies, seen from the player's head
// camera once the player scene is in. Prints the median and p90 frame and the peak memory.
//   bench_game_render [case ...]   cases: level grid grid100 grid300 (default: all)
// Run one case alone to read its own peak memory.
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/game/StressScene.h"
#include "content/GameScenes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/window/Window.h"

using namespace platform;

namespace {

constexpr float kDt = 1.f / 60.f;
constexpr int kWarmup = 20;  // after the player is in: shader compilation, mesh uploads
constexpr int kFrames = 200;

struct Case {
  const char* name;
  std::function<void(World&)> load;
};

void Measure(Window& window, const Case& c) {
  WorldOptions wo;
  wo.seed = 1;
  wo.logToStderr = false;
  World world(wo);
  world.InstallService(std::make_unique<AudioSystem>(world, AudioBackendKind::Null));
  auto& renderer = world.Service<Renderer>();
  renderer.SetBackend(std::make_unique<GlRenderer>());
  renderer.SetScreenSize(window.Size());
  c.load(world);
  auto frame = [&] {
    window.PumpEvents();
    const auto t0 = std::chrono::steady_clock::now();
    world.Frame(kDt);
    glFinish();  // count the drawing itself, not only its submission
    const auto t1 = std::chrono::steady_clock::now();
    window.Swap();
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
  };
  for (int i = 0; i < 600 && world.SceneCount() < 2; ++i) frame();
  for (int i = 0; i < kWarmup; ++i) frame();
  std::vector<double> ms;
  for (int i = 0; i < kFrames; ++i) ms.push_back(frame());
  std::sort(ms.begin(), ms.end());
  std::printf("  %-8s median %7.2f ms  p90 %7.2f ms  (%d scenes, %zu entities)\n", c.name, ms[ms.size() / 2],
              ms[ms.size() * 9 / 10], world.SceneCount(), world.Entities().size());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const char* display = std::getenv("DISPLAY");
  if (!std::getenv("SDL_VIDEODRIVER") && !(display && *display)) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  WindowOptions wo;
  wo.width = 1280;
  wo.height = 720;
  wo.vsync = false;
  std::string error;
  auto window = Window::Open(wo, &error);
  if (!window) {
    std::fprintf(stderr, "bench_game_render: %s\n", error.c_str());
    return 1;
  }
  std::printf("bench_game_render: %dx%d, video driver %s, GL %s, %d frames\n", wo.width, wo.height,
              window->DriverName().c_str(), reinterpret_cast<const char*>(glGetString(GL_RENDERER)), kFrames);
  auto grid = [](int enemies) {
    return [enemies](World& w) {
      bench::RegisterStressScenes(w, enemies);
      w.LoadSingleNow(bench::kStressScene);
    };
  };
  const Case cases[] = {
      {"level",
       [](World& w) {
         content::RegisterGameScenes(w.Builds());
         w.LoadSingleNow(content::kFirstLevel);
       }},
      {"grid", grid(0)},
      {"grid100", grid(100)},
      {"grid300", grid(300)},
  };
  for (const auto& c : cases) {
    bool wanted = argc < 2;
    for (int i = 1; i < argc; ++i) wanted = wanted || std::strcmp(argv[i], c.name) == 0;
    if (wanted) Measure(*window, c);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("  peak memory %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
