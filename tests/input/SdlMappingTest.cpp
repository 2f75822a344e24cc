/*
 * Feeds hand-made SDL events to the Input service and checks which named axes, buttons, keys and
 * mouse states come out. Most tests pass events to HandleEvent and then run a frame before they
 * read the result, because presses, releases and mouse movement belong to the frame that follows
 * the event. Held state, such as a key or a stick position, lasts into later frames, so the
 * table-driven tests build a new world for each case. The cursor test needs neither events nor
 * frames.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <map>

#include "platform/core/TestWorld.h"
#include "platform/input/Input.h"

using namespace platform;

namespace {

// SDL events filled by hand: no SDL subsystem is needed to read them.
SDL_Event KeyEvent(SDL_Scancode sc, bool down, bool repeat = false) {
  SDL_Event e{};
  // Press or release is told by the event type alone; `state` is not filled in, so code that read
  // it would need it set here. The same goes for the mouse and pad buttons below.
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = sc;
  e.key.repeat = repeat;
  return e;
}
// `which` names the mouse. SDL_TOUCH_MOUSEID marks the mouse event that SDL makes out of a touch,
// and Input has to treat that one differently. The fixed position (100, 50) is read back through
// MousePosition in a later test.
SDL_Event MouseButton(Uint8 button, bool down, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.which = which;
  e.button.x = 100;
  e.button.y = 50;
  return e;
}
// SDL counts y downwards, so a negative `dy` is a movement up. With 0.1 per pixel, (10, -20)
// becomes Mouse X 1 and Mouse Y 2.
SDL_Event MouseMotion(int dx, int dy, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = 400;
  e.motion.y = 300;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  return e;
}
SDL_Event Wheel(int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = y;
  // Both the whole and the precise amount are filled in, so the two agree whichever one is read.
  e.wheel.preciseY = static_cast<float>(y);
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  return e;
}
SDL_Event PadButtonEvent(SDL_GameControllerButton b, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = static_cast<Uint8>(b);
  return e;
}
// Sticks run from -32768 to 32767 with down and right positive; triggers run from 0 to 32767.
SDL_Event PadAxisEvent(SDL_GameControllerAxis a, Sint16 v) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = static_cast<Uint8>(a);
  e.caxis.value = v;
  return e;
}

// Every case reads all of these, so an input that moves an axis it should not move fails too.
const char* const kAxes[] = {"Horizontal", "Vertical", "Joystick X", "Joystick Y",
                             "Mouse X", "Mouse Y", "Mouse ScrollWheel", "SwapCamera"};

}  // namespace

// Each device input, on its own, moves exactly the named inputs listed and nothing else.
TEST(SdlMapping, DefaultTableMapsEveryNamedInput) {
  // A name left out of `expect` is an expectation as well: that axis must read 0, that button must
  // be up. A name that is neither in kAxes nor in DefaultButtons would be compared with nothing,
  // so a new axis has to be added to kAxes.
  struct Case {
    const char* what;
    SDL_Event event;
    std::map<std::string, float> expect;  // axis value, or 1 for a button held and pressed
  };
  const Case cases[] = {
      // Walking keys stay out of the menus; arrows walk and navigate.
      {"W", KeyEvent(SDL_SCANCODE_W, true), {{"Vertical", 1}}},
      {"S", KeyEvent(SDL_SCANCODE_S, true), {{"Vertical", -1}}},
      {"A", KeyEvent(SDL_SCANCODE_A, true), {{"Horizontal", -1}}},
      {"D", KeyEvent(SDL_SCANCODE_D, true), {{"Horizontal", 1}}},
      {"up arrow", KeyEvent(SDL_SCANCODE_UP, true), {{"Vertical", 1}, {"MenuUp", 1}}},
      {"down arrow", KeyEvent(SDL_SCANCODE_DOWN, true), {{"Vertical", -1}, {"MenuDown", 1}}},
      {"left arrow", KeyEvent(SDL_SCANCODE_LEFT, true), {{"Horizontal", -1}, {"MenuLeft", 1}}},
      {"right arrow", KeyEvent(SDL_SCANCODE_RIGHT, true), {{"Horizontal", 1}, {"MenuRight", 1}}},
      {"left shift", KeyEvent(SDL_SCANCODE_LSHIFT, true), {{"Sprint", 1}}},
      {"space", KeyEvent(SDL_SCANCODE_SPACE, true), {{"Jump", 1}}},
      {"Q", KeyEvent(SDL_SCANCODE_Q, true), {{"PreviousWeapon", 1}}},
      {"E", KeyEvent(SDL_SCANCODE_E, true), {{"NextWeapon", 1}}},
      {"R", KeyEvent(SDL_SCANCODE_R, true), {{"Reload", 1}}},
      {"escape", KeyEvent(SDL_SCANCODE_ESCAPE, true), {{"Pause", 1}, {"Cancel", 1}}},
      {"tab", KeyEvent(SDL_SCANCODE_TAB, true), {{"SwapCamera", 1}}},
      {"enter", KeyEvent(SDL_SCANCODE_RETURN, true), {{"Submit", 1}}},
      {"left mouse", MouseButton(SDL_BUTTON_LEFT, true), {{"Fire1", 1}, {"Click", 1}}},
      {"right mouse", MouseButton(SDL_BUTTON_RIGHT, true), {}},  // read as MouseHeld(1)
      {"mouse motion", MouseMotion(10, -20), {{"Mouse X", 1.f}, {"Mouse Y", 2.f}}},
      {"wheel", Wheel(-1), {{"Mouse ScrollWheel", -0.1f}}},
      {"touch's mouse copy", MouseButton(SDL_BUTTON_LEFT, true, SDL_TOUCH_MOUSEID), {{"Click", 1}}},
      {"touch's motion copy", MouseMotion(10, 10, SDL_TOUCH_MOUSEID), {}},
      {"left stick right", PadAxisEvent(SDL_CONTROLLER_AXIS_LEFTX, 32767), {{"Horizontal", 1}, {"MenuRight", 1}}},
      {"left stick left", PadAxisEvent(SDL_CONTROLLER_AXIS_LEFTX, -32768), {{"Horizontal", -1}, {"MenuLeft", 1}}},
      {"left stick up", PadAxisEvent(SDL_CONTROLLER_AXIS_LEFTY, -32768), {{"Vertical", 1}, {"MenuUp", 1}}},
      {"left stick down", PadAxisEvent(SDL_CONTROLLER_AXIS_LEFTY, 32767), {{"Vertical", -1}, {"MenuDown", 1}}},
      {"right stick left", PadAxisEvent(SDL_CONTROLLER_AXIS_RIGHTX, -32768), {{"Joystick X", -1}}},
      {"right stick up", PadAxisEvent(SDL_CONTROLLER_AXIS_RIGHTY, -32768), {{"Joystick Y", 1}}},
      {"right stick down", PadAxisEvent(SDL_CONTROLLER_AXIS_RIGHTY, 32767), {{"Joystick Y", -1}}},
      {"left trigger", PadAxisEvent(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767), {{"SwapCamera", 1}}},
      {"right trigger", PadAxisEvent(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), {{"Fire1", 1}}},
      {"pad A", PadButtonEvent(SDL_CONTROLLER_BUTTON_A, true), {{"Jump", 1}, {"Submit", 1}}},
      {"pad B", PadButtonEvent(SDL_CONTROLLER_BUTTON_B, true), {{"Reload", 1}, {"Cancel", 1}}},
      {"pad X", PadButtonEvent(SDL_CONTROLLER_BUTTON_X, true), {{"Reload", 1}}},
      {"pad start", PadButtonEvent(SDL_CONTROLLER_BUTTON_START, true), {{"Pause", 1}}},
      {"left shoulder", PadButtonEvent(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true), {{"PreviousWeapon", 1}}},
      {"right shoulder", PadButtonEvent(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true), {{"NextWeapon", 1}}},
      {"left stick press", PadButtonEvent(SDL_CONTROLLER_BUTTON_LEFTSTICK, true), {{"Sprint", 1}}},
      {"d-pad up", PadButtonEvent(SDL_CONTROLLER_BUTTON_DPAD_UP, true), {{"MenuUp", 1}}},
      {"d-pad down", PadButtonEvent(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true), {{"MenuDown", 1}}},
      {"d-pad left", PadButtonEvent(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true), {{"MenuLeft", 1}}},
      {"d-pad right", PadButtonEvent(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true), {{"MenuRight", 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // No case sends a release, so a shared world would carry one case's key into the next.
    TestWorld tw;
    auto& in = tw.world.Service<Input>();
    // A frame without input comes first, so the press is a change from an idle frame.
    tw.RunFrame();
    in.HandleEvent(c.event);
    tw.RunFrame();
    for (const char* axis : kAxes) {
      auto it = c.expect.find(axis);
      EXPECT_NEAR(in.Axis(axis), it == c.expect.end() ? 0.f : it->second, 1e-5f) << axis;
    }
    // The list comes from Input itself, so a button added to the default table is checked against
    // every case here without a change to this loop.
    for (const auto& b : Input::DefaultButtons()) {
      // For a button only the presence of the name counts; the 1 beside it in the table is not
      // read.
      const bool want = c.expect.contains(b.name);
      EXPECT_EQ(in.Held(b.name), want) << b.name;
      EXPECT_EQ(in.Pressed(b.name), want) << b.name;
    }
  }
}

// Pushing up reads positive on every up-down axis: the left stick, the right stick and
// the mouse, whatever sign SDL gives it.
TEST(SdlMapping, UpIsPositiveOnEveryVerticalAxis) {
  struct Case {
    const char* what;
    SDL_Event event;
    const char* axis;
  };
  // Half a stick is 16384 / 32768 = 0.5 before the dead zone comes off, and 5 pixels of mouse give
  // 0.5. The limit of 0.4 leaves room for the dead zone while still failing on a wrong sign.
  const Case cases[] = {
      {"left stick half up", PadAxisEvent(SDL_CONTROLLER_AXIS_LEFTY, -16384), "Vertical"},
      {"right stick half up", PadAxisEvent(SDL_CONTROLLER_AXIS_RIGHTY, -16384), "Joystick Y"},
      {"mouse up", MouseMotion(0, -5), "Mouse Y"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld tw;
    auto& in = tw.world.Service<Input>();
    in.HandleEvent(c.event);
    tw.RunFrame();
    EXPECT_GT(in.Axis(c.axis), 0.4f);
  }
}

// Follows the right button and the space key through press, hold, release and the frame after.
// Pressed and Released last one frame each; Held spans the frames between them.
TEST(SdlMapping, MouseButtonsKeysAndReleases) {
  TestWorld tw;
  auto& in = tw.world.Service<Input>();
  in.HandleEvent(MouseButton(SDL_BUTTON_RIGHT, true));
  in.HandleEvent(MouseButton(SDL_BUTTON_MIDDLE, true));
  in.HandleEvent(KeyEvent(SDL_SCANCODE_SPACE, true));
  tw.RunFrame();
  // Input counts buttons as 0 left, 1 right, 2 middle, whereas SDL has 1 left, 2 middle, 3 right,
  // so the numbers cannot be passed straight through.
  EXPECT_TRUE(in.MouseHeld(1));
  EXPECT_TRUE(in.MousePressed(1));
  EXPECT_TRUE(in.MouseHeld(2));
  EXPECT_FALSE(in.MouseHeld(0));
  EXPECT_FALSE(in.MouseHeld(7));
  // No motion event was sent: the position comes from the button events.
  EXPECT_EQ(in.MousePosition(), Vec2(100, 50));
  EXPECT_TRUE(in.KeyPressed(Key::Space));
  // Key repeats while held are not new presses.
  in.HandleEvent(KeyEvent(SDL_SCANCODE_SPACE, true, true));
  tw.RunFrame();
  EXPECT_TRUE(in.KeyHeld(Key::Space));
  EXPECT_FALSE(in.KeyPressed(Key::Space));
  EXPECT_FALSE(in.Pressed("Jump"));
  EXPECT_FALSE(in.MousePressed(1));
  EXPECT_TRUE(in.MouseHeld(1));
  in.HandleEvent(MouseButton(SDL_BUTTON_RIGHT, false));
  in.HandleEvent(KeyEvent(SDL_SCANCODE_SPACE, false));
  tw.RunFrame();
  EXPECT_FALSE(in.MouseHeld(1));
  EXPECT_TRUE(in.MouseReleased(1));
  EXPECT_TRUE(in.Released("Jump"));
  // A frame with no events at all has to end the release.
  tw.RunFrame();
  EXPECT_FALSE(in.Released("Jump"));
}

// Takes the stick and the trigger from below their limits to above them, adds a key on the same
// axis, then removes the pad while both are still deflected.
TEST(SdlMapping, StickDeadZoneTriggerThresholdAndUnplug) {
  TestWorld tw;
  auto& in = tw.world.Service<Input>();
  in.HandleEvent(PadAxisEvent(SDL_CONTROLLER_AXIS_LEFTX, 3000));  // resting drift
  in.HandleEvent(PadAxisEvent(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 12000));  // a light squeeze
  tw.RunFrame();
  // 3000 / 32768 is about 0.09, inside the dead zone, and must give exactly 0. On the trigger,
  // 12000 is about 0.37 of the travel and does not fire, while 20000, about 0.61, does.
  EXPECT_EQ(in.Axis("Horizontal"), 0.f);
  EXPECT_FALSE(in.Held("Fire1"));
  in.HandleEvent(PadAxisEvent(SDL_CONTROLLER_AXIS_LEFTX, -16384));
  in.HandleEvent(PadAxisEvent(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000));
  tw.RunFrame();
  // Half travel reads a bit less than half: the dead zone is taken off and the rest rescaled.
  EXPECT_NEAR(in.Axis("Horizontal"), -(0.5f - Input::kStickDeadZone) / (1.f - Input::kStickDeadZone), 1e-4f);
  EXPECT_TRUE(in.Pressed("Fire1"));
  in.HandleEvent(KeyEvent(SDL_SCANCODE_D, true));
  tw.RunFrame();
  // Key and stick add up: D gives 1 and the stick, still held left, takes its rescaled half away.
  EXPECT_FLOAT_EQ(in.Axis("Horizontal"), 1.f - (0.5f - Input::kStickDeadZone) / (1.f - Input::kStickDeadZone));
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 0;
  // No event centres the stick or lets go of the trigger, so Input must drop the pad's last values
  // itself and report the trigger as released, leaving the keyboard's share alone.
  in.HandleEvent(removed);
  tw.RunFrame();
  EXPECT_FLOAT_EQ(in.Axis("Horizontal"), 1.f);  // the key is still down
  EXPECT_FALSE(in.Held("Fire1"));
  EXPECT_TRUE(in.Released("Fire1"));
}

// The getters return what was asked for, so game code can depend on them even when there is no
// window to apply it to.
TEST(SdlMapping, CursorStateIsRecordedWithoutVideo) {
  TestWorld tw;
  auto& in = tw.world.Service<Input>();
  EXPECT_TRUE(in.CursorVisible());
  EXPECT_FALSE(in.CursorLocked());
  in.SetCursorLocked(true);
  in.SetCursorVisible(false);
  EXPECT_TRUE(in.CursorLocked());
  EXPECT_FALSE(in.CursorVisible());
  EXPECT_FALSE(SDL_GetRelativeMouseMode());  // nothing reached SDL
}
