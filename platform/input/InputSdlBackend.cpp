/*
 * Translates SDL events into raw device state on Input, one event at a time. Handle picks the
 * fields that matter for the event type, maps SDL's codes to the platform's own through the small
 * lookup functions, and calls the matching setter; codes without a counterpart mostly end there.
 * Frame values are not worked out here. The state used here is the list of open controllers, which
 * grows and shrinks with the device events and is closed by the destructor.
 */
#include "platform/input/InputSdlBackend.h"

#include <SDL.h>

#include "platform/input/Input.h"

namespace platform {

// Closes the controllers still plugged in; those pulled out earlier were closed and erased in
// Handle.
InputSdlBackend::~InputSdlBackend() {
  for (auto& o : controllers_) SDL_GameControllerClose(o.controller);
}

// Scancodes name a key's place on the keyboard, not its letter, so bindings stay in place on other
// layouts. The three ranges are mapped by offset, for example SDL_SCANCODE_C is A + 2 and gives
// Key::A + 2, so Key must keep A to Z, Num1 to Num9 and F1 to F12 in unbroken order. Zero has its
// own case because SDL places it after 9.
std::optional<Key> InputSdlBackend::KeyFromScancode(int sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Num1) + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    case SDL_SCANCODE_0: return Key::Num0;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    default: return std::nullopt;
  }
}

std::optional<PadButton> InputSdlBackend::PadButtonFromSdl(int b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    default: return std::nullopt;
  }
}

// Only the axis is mapped, not its direction: SDL counts stick Y as positive downward, and Handle
// passes that sign on unchanged.
std::optional<PadAxis> InputSdlBackend::PadAxisFromSdl(int a) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return PadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return PadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::RightTrigger;
    default: return std::nullopt;
  }
}

// SDL's order is left, middle, right, while Input's is left, right, middle, so the numbers cannot
// just be shifted. Side buttons give -1, which Handle passes on to SetMouseButton as it is.
int InputSdlBackend::MouseButtonFromSdl(int b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

void InputSdlBackend::Handle(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat) break;  // held keys repeat; a press is the first one only
      if (auto k = KeyFromScancode(e.key.keysym.scancode)) input.SetKey(*k, e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      // SDL also reports touches as mouse events. The finger events below already carry them, so
      // taking this copy too would make one drag count as both touch and mouse motion.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      input.SetMousePosition(Vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      // Motion comes from SDL's relative fields, not from the difference of two positions, because
      // in relative mouse mode they keep counting where the position cannot move further.
      input.AddMouseMotion(Vec2(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) {
        if (e.button.button == SDL_BUTTON_LEFT) input.SetTouchTap(e.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      // The position goes in with the button, so a click counts at its own place even when no
      // motion event came before it.
      input.SetMousePosition(Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      input.SetMouseButton(MouseButtonFromSdl(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // preciseY holds parts of a notch from smooth wheels and trackpads, where the whole number y
      // may still be 0; a preciseY of 0.25 scrolls a quarter notch.
      float y = e.wheel.preciseY != 0.f ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
      // With natural scrolling SDL marks the values as flipped; negating them keeps away from the
      // user positive.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
      input.AddScroll(y);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // In this event which is a device index, but in the removal event it is an instance id. The
      // id is therefore asked for and stored now, as the index could not find the controller
      // later. A controller that fails to open is not stored.
      if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
          controllers_.push_back({SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)), c});
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      for (auto it = controllers_.begin(); it != controllers_.end(); ++it)
        if (it->instance == e.cdevice.which) {
          SDL_GameControllerClose(it->controller);
          controllers_.erase(it);
          // Leaves the for loop, whose iterator the erase has made invalid, and not the switch, so
          // the pad reset still runs.
          break;
        }
      // A pulled pad must not leave a stick pushed or a trigger held.
      input.ResetPad();
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // The event's controller id is not looked at here or for the axes: all open controllers
      // write to the same pad state.
      if (auto b = PadButtonFromSdl(e.cbutton.button)) input.SetPadButton(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (auto a = PadAxisFromSdl(e.caxis.axis)) {
        // -32768..32767 for sticks, 0..32767 for triggers.
        const float v = e.caxis.value < 0 ? e.caxis.value / 32768.f : e.caxis.value / 32767.f;
        // The two divisors bring both ends to exactly -1 and 1; -32768 / 32767 would give about
        // -1.00003. No dead zone is applied at this point.
        input.SetPadAxis(*a, v);
      }
      break;
    case SDL_FINGERDOWN:
      // SDL gives finger positions as fractions of the window, 0..1, unlike the mouse's pixels.
      // The finger id ties later moves and the lift to this touch.
      input.Touch().FingerDown(e.tfinger.fingerId, Vec2(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      input.Touch().FingerMove(e.tfinger.fingerId, Vec2(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      input.Touch().FingerUp(e.tfinger.fingerId);
      break;
    case SDL_WINDOWEVENT:
      // SDL sends SIZE_CHANGED for every change of size, also one made by the program, and RESIZED
      // in addition when it came from outside; both carry width and height in data1 and data2.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
        input.SetScreenSize(Vec2(static_cast<float>(e.window.data1), static_cast<float>(e.window.data2)));
      break;
    default:
      break;
  }
}

}  // namespace platform
