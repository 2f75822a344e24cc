#pragma once
// The application: opens the window (unless headless), installs the renderer, registers
// the content, and runs the frame loop until quit or a frame/time limit.
//
// Extension points for the rest of the game:
//   SetContent(fn)        fills the build list (the game's scenes instead of the demo)
//   AddSetup(fn)          runs after the window and renderer exist, before the first
//                         scene loads: install services (input, audio), add listeners
//   window()->AddEventListener(fn)  raw SDL events
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "platform/core/World.h"

namespace platform {
class Window;
}

class GameApp {
 public:
  using ContentFn = std::function<void(platform::BuildList&)>;
  using SetupFn = std::function<void(GameApp&)>;

  explicit GameApp(AppOptions options);
  ~GameApp();

  void SetContent(ContentFn fn) { content_ = std::move(fn); }
  // The scene that opens when --scene is not given.
  void SetDefaultScene(int buildIndex) { defaultScene_ = buildIndex; }
  void AddSetup(SetupFn fn) { setups_.push_back(std::move(fn)); }

  // Exit code: 0 on a clean end, 1 when start-up failed or the screenshot was not written.
  int Run();
  void RequestQuit() { quit_ = true; }

  platform::World& world() { return *world_; }
  platform::Window* window() { return window_.get(); }
  const AppOptions& options() const { return options_; }
  int FramesRun() const { return frames_; }

 private:
  bool Start();
  // Hands the input service pointer positions in drawable pixels.
  void FeedPointer(const union SDL_Event& ev);
  void Loop();
  bool LimitReached() const;

  AppOptions options_;
  ContentFn content_;
  std::vector<SetupFn> setups_;
  std::unique_ptr<platform::World> world_;
  std::unique_ptr<platform::Window> window_;
  int defaultScene_ = 0;
  int frames_ = 0;
  bool quit_ = false;
  bool screenshotFailed_ = false;
};
