#include "app/GameApp.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/app/Application.h"
#include "platform/core/Quoted.h"
#include "platform/input/Input.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiCanvas.h"
#include "platform/window/Window.h"

using namespace platform;

namespace {

bool HasDisplay() {
  if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && *driver) return true;
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wl && *wl);
}

// One line on stdout for scripts: "player position X Y Z rotation W X Y Z" in world
// space, or "player none". Non-finite numbers print as nan or inf.
void PrintPlayer(const World& world) {
  const Entity* player = world.FindByTag("Player");
  if (!player) {
    std::printf("player none\n");
  } else {
    const Vec3 p = player->Position();
    const Quat r = player->Rotation();
    std::printf("player position %.9g %.9g %.9g rotation %.9g %.9g %.9g %.9g\n", p.x, p.y, p.z, r.w, r.x, r.y, r.z);
  }
  std::fflush(stdout);
}

}  // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {
  WorldOptions wo;
  wo.seed = options_.seed;
  world_ = std::make_unique<World>(wo);
}

GameApp::~GameApp() {
  // Scenes and the GL renderer go while the context still exists.
  world_.reset();
  window_.reset();
}

bool GameApp::Start() {
  if (!options_.headless) {
    // Without this check SDL quietly falls back to an invisible offscreen window.
    if (!HasDisplay()) {
      std::fprintf(stderr, "dungeon-shooter: no display found (DISPLAY is not set); run with --headless, or set SDL_VIDEODRIVER=offscreen\n");
      return false;
    }
    WindowOptions wo;
    wo.width = options_.width;
    wo.height = options_.height;
    wo.fullscreen = options_.fullscreen;
    std::string error;
    window_ = Window::Open(wo, &error);
    if (!window_) {
      std::fprintf(stderr, "dungeon-shooter: %s; run with --headless to play without a window\n", error.c_str());
      return false;
    }
    auto& renderer = world_->Service<Renderer>();
    renderer.SetBackend(std::make_unique<GlRenderer>());
    renderer.SetScreenSize(window_->Size());
  } else {
    // Headless the renderer still gathers each frame's draw list, without painting it.
    world_->Service<Renderer>();
    if (!options_.screenshot.empty()) world_->Logger().Warning("--screenshot needs a window; ignored with --headless");
  }

  for (auto& setup : setups_) setup(*this);
  // After the setups: the input's own listener must have seen each event first.
  if (window_) window_->AddEventListener([this](const SDL_Event& ev) { FeedPointer(ev); });

  if (content_) content_(world_->Builds());
  const int scene = options_.scene < 0 ? defaultScene_ : options_.scene;
  if (!world_->Builds().Find(scene)) {
    std::fprintf(stderr, "dungeon-shooter: no scene with build index %d\n", scene);
    return false;
  }
  world_->LoadSingleNow(scene);
  return true;
}

void GameApp::FeedPointer(const SDL_Event& ev) {
  Input* input = world_->FindService<Input>();
  if (!input) return;
  // Pointer positions arrive in window points; the layout works in drawable pixels.
  auto toPixels = [this](int x, int y) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_->Handle(), &ww, &wh);
    const Vec2 px = window_->Size();
    return Vec2(static_cast<float>(x) * px.x / static_cast<float>(ww), static_cast<float>(y) * px.y / static_cast<float>(wh));
  };
  switch (ev.type) {
    // A touch's mouse copy points too: a tap on a menu button presses it.
    case SDL_MOUSEMOTION: input->SetMousePosition(toPixels(ev.motion.x, ev.motion.y)); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: input->SetMousePosition(toPixels(ev.button.x, ev.button.y)); break;
    default: break;
  }
}

bool GameApp::LimitReached() const {
  if (options_.frames >= 0 && frames_ >= options_.frames) return true;
  if (options_.seconds >= 0 && world_->Now() >= options_.seconds) return true;
  return false;
}

void GameApp::Loop() {
  // Fixed frames when headless or capturing, so runs and screenshots repeat exactly.
  const bool fixedStep = options_.headless || !options_.screenshot.empty();
  constexpr float kFixed = 1.f / 60.f;
  Uint64 last = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 start = last;
  while (!quit_ && !LimitReached()) {
    if (window_ && !window_->PumpEvents()) break;
    const Uint64 now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>(static_cast<double>(now - last) / freq);
    last = now;
    if (fixedStep || dt <= 0.f) dt = kFixed;
    if (dt > 0.1f) dt = 0.1f;  // a stall (breakpoint, window drag) must not explode physics
    world_->MutableClock().realTimeSinceStart = static_cast<double>(now - start) / freq;
    if (window_) world_->Service<Renderer>().SetScreenSize(window_->Size());
    world_->Frame(dt);
    if (auto* app = world_->FindService<Application>(); app && app->QuitRequested()) quit_ = true;
    ++frames_;
    if (window_) {
      if (LimitReached() && !options_.screenshot.empty()) {
        if (window_->SaveScreenshot(options_.screenshot)) {
          world_->Logger().Info("screenshot saved: " + options_.screenshot);
        } else {
          world_->Logger().Error("screenshot failed: " + options_.screenshot);
          screenshotFailed_ = true;
        }
      }
      window_->Swap();
    }
  }
}

int GameApp::Run() {
  if (!Start()) return 1;
  world_->Logger().Info(std::string("dungeon-shooter " DS_VERSION) + (window_ ? " (" + window_->DriverName() + ")" : " (headless)"));
  if (options_.headless && options_.frames < 0 && options_.seconds < 0) options_.seconds = 10.0;
  Loop();
  if (options_.printPlayer) PrintPlayer(*world_);
  world_->Logger().Info("finished after " + std::to_string(frames_) + " frames");
  if (screenshotFailed_) {
    std::fprintf(stderr, "dungeon-shooter: could not write the screenshot %s\n",
                 Quoted(options_.screenshot, kQuotedPathBytes).c_str());
    return 1;
  }
  return 0;
}
