// Median frame time of the demo room, the 5 x 5 room grid, the game's first level and a
// 5 x 5 grid of the level's rooms with real enemies, drawn for real at 1280 x 720; and the
// peak memory after the largest scene. Without a display it uses SDL's offscreen driver
// (software GL).
//   bench_render [--no-draw] [scene name ...]
// Named scenes alone give a clean peak for one scene; --no-draw runs the worlds without
// painting (the window still opens), which splits the peak between the world and drawing.
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/game/StressScene.h"
#include "content/GameScenes.h"
#include "content/demo/DemoScene.h"
#include "platform/core/World.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/window/Window.h"

using namespace platform;

namespace {

constexpr int kWarmup = 20;  // the first frames compile shaders and upload meshes
int frames = 300;  // BENCH_FRAMES=N changes it (short runs under a profiler)

// Paints with the GL renderer and times the painting to the end of the GPU work.
class TimedBackend : public RenderBackend {
 public:
  void Draw(const DrawList& frame, World& world) override {
    const auto t0 = std::chrono::steady_clock::now();
    gl_.Draw(frame, world);
    glFinish();
    lastMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    items = frame.items.size();
    drawn = gl_.LastDrawnCount();
    calls = gl_.LastDrawCalls();
  }
  double lastMs = 0.0;
  size_t items = 0, drawn = 0, calls = 0;

 private:
  GlRenderer gl_;
};

struct Result {
  double frameMs, drawMs;
  size_t items, drawn, calls;
};

double Median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

Result Measure(Window& window, const std::function<void(World&)>& build, bool paint) {
  WorldOptions wo;
  wo.logToStderr = false;
  World world(wo);
  auto& renderer = world.Service<Renderer>();
  auto backend = paint ? std::make_unique<TimedBackend>() : nullptr;
  const TimedBackend* timed = backend.get();
  renderer.SetBackend(std::move(backend));
  renderer.SetScreenSize(window.Size());
  build(world);
  // The game's levels bring in the player scene after a second.
  auto ready = [&] { return world.Builds().Find(content::kPlayerScene) == nullptr || world.SceneCount() > 1; };
  for (int i = 0; i < 600 && !ready(); ++i) {
    window.PumpEvents();
    world.Frame(1.f / 60.f);
    window.Swap();
  }
  std::vector<double> frame, draw;
  for (int i = 0; i < kWarmup + frames; ++i) {
    window.PumpEvents();
    const auto t0 = std::chrono::steady_clock::now();
    world.Frame(1.f / 60.f);
    const auto t1 = std::chrono::steady_clock::now();
    // The drawing alone: the draw-list gathering again, then the painting timed above.
    renderer.Collect();
    const auto t2 = std::chrono::steady_clock::now();
    window.Swap();
    if (i >= kWarmup) {
      frame.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      draw.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count() + (timed ? timed->lastMs : 0.0));
    }
  }
  if (!timed) return {Median(frame), Median(draw), renderer.Frame().items.size(), 0, 0};
  return {Median(frame), Median(draw), timed->items, timed->drawn, timed->calls};
}

// The game's first level, or the stress grid of its rooms with `enemies` enemies (the
// headless stress benchmark's scene), each brought in as the game loads it.
void FirstLevel(World& w) {
  content::RegisterGameScenes(w.Builds());
  w.LoadSingleNow(content::kFirstLevel);
}

void StressGrid(World& w, int enemies) {
  bench::RegisterStressScenes(w, enemies);
  w.LoadSingleNow(bench::kStressScene);
}

}  // namespace

int main(int argc, char** argv) {
  const char* display = std::getenv("DISPLAY");
  if (const char* n = std::getenv("BENCH_FRAMES")) frames = std::max(1, std::atoi(n));
  setenv("ALSOFT_DRIVERS", "null", 0);  // no sound card needed
  if (!std::getenv("SDL_VIDEODRIVER") && !(display && *display)) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  WindowOptions wo;
  wo.vsync = false;
  std::string error;
  auto window = Window::Open(wo, &error);
  if (!window) {
    std::fprintf(stderr, "bench_render: %s\n", error.c_str());
    return 1;
  }
  std::printf("bench_render: %dx%d, video driver %s, GL %s, median of %d frames\n", wo.width, wo.height,
              window->DriverName().c_str(), reinterpret_cast<const char*>(glGetString(GL_RENDERER)), frames);
  std::printf("  %-22s %9s %9s %7s %7s %7s %10s\n", "scene", "frame ms", "draw ms", "items", "drawn", "calls", "peak MB");
  auto grid = [](int enemies) { return [enemies](World& w) { StressGrid(w, enemies); }; };
  const struct {
    const char* name;
    std::function<void(World&)> build;
  } scenes[] = {
      {"demo room", [](World& w) { demo::BuildDemoRoom(w); }},
      {"5x5 rooms", [](World& w) { demo::BuildRoomGrid(w, 5); }},
      {"first level", FirstLevel},
      {"5x5 level rooms", grid(0)},
      {"5x5 + 100 enemies", grid(100)},
      {"5x5 + 300 enemies", grid(300)},
  };
  bool paint = true, named = false;
  for (int a = 1; a < argc; ++a) {
    if (argv[a] == std::string("--no-draw")) paint = false;
    else named = true;
  }
  for (const auto& s : scenes) {
    bool wanted = !named;
    for (int a = 1; a < argc; ++a) wanted |= s.name == std::string(argv[a]);
    if (!wanted) continue;
    const Result r = Measure(*window, s.build, paint);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("  %-22s %9.2f %9.2f %7zu %7zu %7zu %10.1f\n", s.name, r.frameMs, r.drawMs, r.items, r.drawn, r.calls,
                static_cast<double>(usage.ru_maxrss) / 1024.0);
    std::fflush(stdout);
  }
  return 0;
}
