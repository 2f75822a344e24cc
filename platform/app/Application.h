#pragma once
// The running program as the game sees it: its version, asking to quit, opening a web
// page in the user's browser, and gaining or losing focus.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/WorldService.h"

union SDL_Event;

namespace platform {

class World;

class Application : public WorldService {
 public:
  using UrlOpener = std::function<bool(const std::string& url)>;

  explicit Application(World& world);
  ~Application() override;

  // The project version, "major.minor.patch".
  std::string Version() const;

  // The main loop ends after the frame in which this is asked.
  void Quit();
  bool QuitRequested() const { return quitRequested_; }

  // Only http and https addresses with a host go to the browser; anything else is refused
  // with a log line. True when the desktop's opener (xdg-open) could be started; returns
  // at once, leaving the opener to run on by itself.
  bool OpenUrl(const std::string& url);
  static bool IsOpenableUrl(std::string_view url);
  // Replaces the desktop's opener (tests record instead of starting a browser).
  void SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

  // Components hear OnFocusChanged only when focus really changes.
  void SetFocus(bool focused);
  bool Focused() const { return focused_; }

  // SDL: quit requests and window or app focus changes.
  void HandleEvent(const SDL_Event& event);

 private:
  World& world_;
  UrlOpener opener_;
  std::vector<int> openers_;  // processes started by the default opener, not yet reaped
  bool quitRequested_ = false;
  bool focused_ = true;
};

}  // namespace platform
