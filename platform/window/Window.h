#pragma once
// The SDL window with its OpenGL 3.3 core context (functions through libepoxy), vsync,
// and the event pump that hands every event to the listeners.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/MathUtil.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

struct WindowOptions {
  std::string title = "Dungeon Shooter";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
};

class Window {
 public:
  using Listener = std::function<void(const SDL_Event&)>;

  // Null with a one-line reason in *error when there is no display or no GL 3.3.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Returns an id for RemoveEventListener.
  int AddEventListener(Listener listener);
  void RemoveEventListener(int id);
  // Hands every pending event to the listeners; false once a quit was requested (window
  // closed, SDL_QUIT, or RequestQuit).
  bool PumpEvents();
  void RequestQuit() { quit_ = true; }
  bool QuitRequested() const { return quit_; }

  // Drawable size in pixels.
  Vec2 Size() const;
  void SetFullscreen(bool on);
  bool Fullscreen() const;
  void Swap();
  // Writes the back buffer as a PNG (call before Swap).
  bool SaveScreenshot(const std::string& path) const;
  // Top row first, RGBA8.
  std::vector<unsigned char> ReadPixels(int& width, int& height) const;
  SDL_Window* Handle() const { return window_; }
  std::string DriverName() const;

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  void* inFlight_ = nullptr;  // the fence of the last swapped frame
  bool quit_ = false;
  int nextListener_ = 1;
  std::vector<std::pair<int, Listener>> listeners_;
};

}  // namespace platform
