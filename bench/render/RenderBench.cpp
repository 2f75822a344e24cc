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
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "content/EnemyTemplates.h"
#include "content/GameScenes.h"
#include "content/NavMeshBaker.h"
#include "content/Shapes.h"
#include "content/demo/DemoScene.h"
#include "level/DungeonManager.h"
#include "level/PlayerSpawn.h"
#include "level/RoomManager.h"
#include "platform/core/World.h"
#include "platform/geometry/RenderSettings.h"
#include "platform/navigation/NavSurface.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/window/Window.h"

using namespace platform;

namespace {

constexpr int kWarmup = 20;  // the first frames compile shaders and upload meshes
int frames = 300;  // BENCH_FRAMES=N changes it (short runs under a profiler)
constexpr int kGridScene = 100;  // build index of the enemy grid, after the game's own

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

// n x n rooms of the first level's size, doorways on every inner wall, a lamp each, the
// level's fog and light, and `enemies` zombies and skeletons spread over the rooms.
void BuildEnemyGrid(World& w, int n, int enemies) {
  constexpr float kRoom = 12.f, kHeight = 4.f, kWall = 0.4f, kDoor = 2.4f;
  auto floor = content::MakeMaterial("Floor", Color(0.35f, 0.33f, 0.3f, 1.f));
  auto wall = content::MakeMaterial("Wall", Color(0.6f, 0.58f, 0.55f, 1.f));
  auto& settings = w.Service<RenderSettings>();
  settings.fog = true;
  settings.fogDensity = 0.1f;
  settings.fogColor = Color(0.04f, 0.04f, 0.05f, 1.f);
  settings.ambient = Color(0.22f, 0.22f, 0.25f, 1.f);

  Entity& manager = w.CreateEntity("Dungeon Manager");
  manager.Add<game::DungeonManager>();
  auto& surface = manager.Add<NavSurface>();
  surface.agentRadius = 0.3f;
  surface.layers = ~(1u << content::kEnemyLayer);
  manager.Add<content::NavMeshBaker>();
  Entity& spawn = w.CreateEntity("Player Spawn");
  spawn.SetPosition({-3.f, 0.f, -3.f});
  spawn.SetRotation(Euler(0.f, 45.f, 0.f));
  spawn.Add<game::PlayerSpawn>();

  const float h = kRoom * 0.5f, side = (kRoom - kDoor) * 0.5f, offset = (kDoor + side) * 0.5f;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      const Vec3 c(static_cast<float>(i) * kRoom, 0.f, static_cast<float>(j) * kRoom);
      Entity& room = w.CreateEntity("Room " + std::to_string(i) + "_" + std::to_string(j));
      room.SetPosition(c);
      room.Add<game::RoomManager>();
      content::SolidBox(w, "Floor", c + Vec3(0, -0.1f, 0), Vec3(kRoom, 0.2f, kRoom), floor, &room);
      // South and west walls of every room, plus the outer north and east ones.
      auto wallAt = [&](Vec3 centre, bool alongX, bool doorway) {
        const Vec3 up(0.f, kHeight * 0.5f, 0.f), axis = alongX ? Vec3(1, 0, 0) : Vec3(0, 0, 1);
        auto size = [&](float len) { return alongX ? Vec3(len, kHeight, kWall) : Vec3(kWall, kHeight, len); };
        if (!doorway) {
          content::SolidBox(w, "Wall", centre + up, size(kRoom), wall, &room);
          return;
        }
        content::SolidBox(w, "Wall", centre + up + axis * offset, size(side), wall, &room);
        content::SolidBox(w, "Wall", centre + up - axis * offset, size(side), wall, &room);
        content::SolidBox(w, "Lintel", centre + Vec3(0.f, kHeight - 0.5f, 0.f),
                          alongX ? Vec3(kDoor, 1.f, kWall) : Vec3(kWall, 1.f, kDoor), wall, &room);
      };
      wallAt(c + Vec3(0, 0, -h), true, j > 0);
      wallAt(c + Vec3(-h, 0, 0), false, i > 0);
      if (j == n - 1) wallAt(c + Vec3(0, 0, h), true, false);
      if (i == n - 1) wallAt(c + Vec3(h, 0, 0), false, false);
      Entity& lamp = w.CreateEntity("Lamp", &room);
      lamp.SetPosition(c + Vec3(0, kHeight - 0.6f, 0));
      lamp.Add<Light>(Light::Type::Point, Color(1.f, 0.85f, 0.6f, 1.f), 1.4f, 14.f);
    }
  }
  // Spread round-robin over the rooms, on a small ring inside each.
  const int rooms = n * n;
  for (int k = 0; k < enemies; ++k) {
    const int r = k % rooms, slot = k / rooms;
    const float a = static_cast<float>(slot) * 2.4f, rad = 2.f + 0.25f * static_cast<float>(slot % 8);
    const Vec3 c(static_cast<float>(r / n) * kRoom + rad * std::cos(a), 0.f,
                 static_cast<float>(r % n) * kRoom + rad * std::sin(a));
    w.Spawn(k % 2 ? content::SkeletonTemplate() : content::ZombieTemplate(), c, kIdentity);
  }
}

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

void GameScenes(World& w, const std::function<void(World&)>& grid) {
  content::RegisterGameScenes(w.Builds());
  if (grid) w.Builds().Add(kGridScene, "Enemy Grid", grid);
  w.LoadSingleNow(grid ? kGridScene : content::kFirstLevel);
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
  auto grid = [](int enemies) { return [enemies](World& w) { GameScenes(w, [enemies](World& g) { BuildEnemyGrid(g, 5, enemies); }); }; };
  const struct {
    const char* name;
    std::function<void(World&)> build;
  } scenes[] = {
      {"demo room", [](World& w) { demo::BuildDemoRoom(w); }},
      {"5x5 rooms", [](World& w) { demo::BuildRoomGrid(w, 5); }},
      {"first level", [](World& w) { GameScenes(w, nullptr); }},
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
