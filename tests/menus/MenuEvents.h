/*
 * Each builder zeroes an SDL_Event, picks the press, release or motion type and sets just the
 * fields that tell one control from another.
 */
#pragma once
// SDL events the menu tests feed to Input, as the window would.
#include <SDL.h>

#include "platform/math/MathUtil.h"

namespace menufix {

inline SDL_Event KeyEvent(SDL_Scancode sc, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = sc;
  return e;
}

inline SDL_Event Pad(SDL_GameControllerButton b, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = static_cast<Uint8>(b);
  return e;
}

inline SDL_Event PadAxisEvent(SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = value;
  return e;
}

// A which of SDL_TOUCH_MOUSEID marks a mouse event SDL made from a touch. The position is cut to
// whole pixels: 12.7 becomes 12.
inline SDL_Event MouseButton(bool down, Uint32 which, platform::Vec2 at) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = static_cast<int>(at.x);
  e.button.y = static_cast<int>(at.y);
  return e;
}

}  // namespace menufix
