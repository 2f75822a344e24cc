#pragma once
// Turns SDL events into Input's raw device state: keyboard (by scancode), mouse (touch's
// synthetic mouse events are skipped: touch has its own controls), game controllers,
// fingers and window size. Needs no SDL subsystem for the events themselves; controllers
// are opened only when SDL's game controller subsystem is up.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/input/Gamepad.h"
#include "platform/input/Key.h"

union SDL_Event;
struct _SDL_GameController;

namespace platform {

class Input;

class InputSdlBackend {
 public:
  InputSdlBackend() = default;
  ~InputSdlBackend();
  InputSdlBackend(const InputSdlBackend&) = delete;
  InputSdlBackend& operator=(const InputSdlBackend&) = delete;

  void Handle(const SDL_Event& event, Input& input);

  static std::optional<Key> KeyFromScancode(int scancode);
  static std::optional<PadButton> PadButtonFromSdl(int button);
  static std::optional<PadAxis> PadAxisFromSdl(int axis);
  // SDL_BUTTON_LEFT/RIGHT/MIDDLE to 0/1/2.
  static int MouseButtonFromSdl(int button);

 private:
  struct Opened {
    int32_t instance;
    _SDL_GameController* controller;
  };
  std::vector<Opened> controllers_;
};

}  // namespace platform
