#pragma once
// The game's named axes and buttons, read the same way everywhere in a frame.
//
// Backends write raw device state at any time (the SDL backend from the window's event
// pump, a script from its timeline); BeginFrame turns it into this frame's values, so a
// press lasts exactly one frame for everyone who reads it and a tap that went down and up
// between two frames still counts as one press.
//
// Axes: "Horizontal", "Vertical" (forward positive), "Joystick X", "Joystick Y" (right
// stick, right and up positive), "Mouse X", "Mouse Y" (this frame's motion in
// pixels x 0.1, up positive), "Mouse ScrollWheel" (0.1 per notch, away from the user
// positive), "SwapCamera" (Tab or the left trigger, 0..1).
// Every axis reads a finite number: the stick, key and trigger axes are clamped to -1..1;
// the mouse and wheel axes and names only a script sets are kept within kAxisLimit, and
// device values that are not finite are dropped where they come in.
// Buttons: "Sprint", "Jump", "NextWeapon", "PreviousWeapon", "Reload", "Fire1", "Pause",
// "Submit", "Cancel", "MenuUp", "MenuDown", "MenuLeft", "MenuRight", "Click".
// The menu buttons (arrows, Enter, the d-pad, the left stick, A, the left mouse button)
// are what the UI event system reads; the walking keys stay out of them so that walking
// never moves a menu's selection.
// An axis name also reads as a button (held while |value| >= 0.5) and a button name as an
// axis (1 while held).
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/WorldService.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputScript.h"
#include "platform/input/Key.h"
#include "platform/input/TouchControls.h"
#include "platform/math/MathUtil.h"

union SDL_Event;

namespace platform {

class World;
class InputSdlBackend;

class Input : public WorldService {
 public:
  // What holds a named button down.
  struct ButtonBinding {
    std::string name;
    std::vector<Key> keys;
    std::vector<int> mouseButtons;
    std::vector<PadButton> padButtons;
    std::vector<PadAxis> padTriggers;  // held past half travel
    std::vector<TouchControls::Button> touchButtons;
    struct StickPush {
      PadAxis axis;
      float sign;  // +1: held past half travel toward positive, -1: toward negative
    };
    std::vector<StickPush> stickPushes{};
    bool touchTaps = false;  // a tap on a touch screen (SDL's mouse copy of it) holds it too
  };
  static const std::vector<ButtonBinding>& DefaultButtons();
  static constexpr float kMouseScale = 0.1f;   // axis units per pixel
  static constexpr float kWheelScale = 0.1f;   // axis units per notch
  static constexpr float kStickDeadZone = 0.15f;
  // Bound of the axes that are not clamped to -1..1 (a mouse may move far in one frame).
  static constexpr float kAxisLimit = 1e6f;

  explicit Input(World& world);
  ~Input() override;
  int ServiceOrder() const override { return -900; }
  void BeginFrame(float dt) override;

  // --- reading (this frame) ---
  float Axis(std::string_view name) const;
  bool Held(std::string_view button) const;
  bool Pressed(std::string_view button) const;
  bool Released(std::string_view button) const;
  bool KeyPressed(Key k) const;
  bool KeyHeld(Key k) const;
  bool KeyReleased(Key k) const;
  bool MouseHeld(int button) const;  // 0 left, 1 right, 2 middle
  bool MousePressed(int button) const;
  bool MouseReleased(int button) const;
  Vec2 MousePosition() const { return mousePos_; }  // pixels, top left origin
  // True in the frames after any key, mouse button, pad button or touch went down.
  bool AnyPressed() const { return anyPressed_; }

  // Cursor: applied through SDL when its video subsystem is up, only recorded otherwise.
  void SetCursorVisible(bool visible);
  bool CursorVisible() const { return cursorVisible_; }
  void SetCursorLocked(bool locked);  // relative mouse mode
  bool CursorLocked() const { return cursorLocked_; }

  // --- backends ---
  // SDL: keyboard, mouse, game controllers, touch, window size.
  void HandleEvent(const SDL_Event& event);
  // Scripted: the timeline starts with the next frame (frame 1, time 0).
  void UseScript(InputScript script);
  bool ScriptFinished() const;
  // Raw device state, for backends and tests.
  void SetKey(Key k, bool down);
  void SetMouseButton(int button, bool down);
  void SetTouchTap(bool down);  // the mouse copy of a touch: reaches only touchTaps buttons
  void AddMouseMotion(Vec2 pixels);  // SDL's signs: right and down positive
  void SetMousePosition(Vec2 pixels);
  void AddScroll(float notches);
  void SetPadButton(PadButton b, bool down);
  void SetPadAxis(PadAxis a, float value);
  void ResetPad();
  TouchControls& Touch() { return touch_; }
  const TouchControls& Touch() const { return touch_; }
  void SetScreenSize(Vec2 pixels);
  Vec2 ScreenSize() const { return screen_; }

 private:
  struct Latch {
    bool down = false;
    bool wentDown = false;  // since the last frame
  };
  struct State {
    bool held = false, pressed = false, released = false;
  };
  static void Step(const Latch& l, bool prevHeld, State& out);
  static float DeadZone(float v);
  void RunScript();
  void ComputeFrame();
  const ButtonBinding* FindBinding(std::string_view name) const;
  void WarnUnknown(std::string_view name) const;

  World& world_;
  std::unique_ptr<InputSdlBackend> sdl_;

  // raw
  std::array<Latch, kKeyCount> keys_{};
  std::array<Latch, 3> mouse_{};
  Latch touchTap_;
  std::array<Latch, kPadButtonCount> pad_{};
  std::array<float, kPadAxisCount> padAxes_{};
  Vec2 mouseMotion_{0.f};
  float scroll_ = 0.f;
  Vec2 mousePos_{0.f};
  Vec2 screen_{1280.f, 720.f};
  TouchControls touch_;

  // script
  std::optional<InputScript> script_;
  // Event indices in the order they fall due, one list for frames and one for times, each
  // with a cursor: a frame looks only at what is due, however long the script.
  std::vector<size_t> scriptByFrame_, scriptByTime_;
  size_t nextByFrame_ = 0, nextByTime_ = 0;
  std::vector<size_t> scriptDue_;  // this frame's, put back in line order
  uint64_t scriptFrame0_ = 0;
  double scriptTime0_ = 0.0;
  std::map<std::string, float, std::less<>> scriptAxes_;
  std::set<std::string, std::less<>> scriptHeld_;
  std::set<std::string, std::less<>> scriptWentDown_;
  std::vector<InputScript::Event> scriptUndo_;  // taps to lift next frame

  // this frame
  std::array<State, kKeyCount> keyState_{};
  std::array<State, 3> mouseState_{};
  std::map<std::string, State, std::less<>> buttons_;
  std::map<std::string, float, std::less<>> axes_;
  bool anyPressed_ = false;

  bool cursorVisible_ = true;
  bool cursorLocked_ = false;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace platform
