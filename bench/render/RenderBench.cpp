// Median frame time of the demo room and of the 5 x 5 room grid, drawn for real. Without a
// display it uses SDL's offscreen driver (software GL).
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "content/demo/DemoScene.h"
#include "platform/core/World.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/window/Window.h"

using namespace platform;

namespace {

constexpr int kWarmup = 20;  // the first frames compile shaders and upload meshes
constexpr int kFrames = 300;

double MedianFrameMs(Window& window, const std::function<void(World&)>& build) {
  WorldOptions wo;
  wo.logToStderr = false;
  World world(wo);
  auto& renderer = world.Service<Renderer>();
  renderer.SetBackend(std::make_unique<GlRenderer>());
  renderer.SetScreenSize(window.Size());
  build(world);
  std::vector<double> ms;
  for (int i = 0; i < kWarmup + kFrames; ++i) {
    window.PumpEvents();
    const auto t0 = std::chrono::steady_clock::now();
    world.Frame(1.f / 60.f);
    glFinish();  // count the drawing itself, not only its submission
    const auto t1 = std::chrono::steady_clock::now();
    window.Swap();
    if (i >= kWarmup) ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
  return ms[ms.size() / 2];
}

}  // namespace

int main() {
  const char* display = std::getenv("DISPLAY");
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
              window->DriverName().c_str(), reinterpret_cast<const char*>(glGetString(GL_RENDERER)), kFrames);
  const struct {
    const char* name;
    std::function<void(World&)> build;
  } scenes[] = {
      {"demo room", [](World& w) { demo::BuildDemoRoom(w); }},
      {"5x5 rooms", [](World& w) { demo::BuildRoomGrid(w, 5); }},
  };
  for (const auto& s : scenes) {
    const double ms = MedianFrameMs(*window, s.build);
    std::printf("  %-10s %7.2f ms  %7.1f fps\n", s.name, ms, 1000.0 / ms);
  }
  return 0;
}
