/*
 * Turns keyboard, mouse, gamepad, touch and scripted input into named axes and buttons that stay
 * fixed for a whole frame. Setters record raw state as it arrives; BeginFrame then applies due
 * script events, advances touch, computes the frame's values and clears the one-frame marks, in
 * that order. The reading methods look just at the computed values, so a setter called later in
 * the frame shows up in the next one. Script events for keys and mouse go through the same setters
 * as devices, while scripted axes and buttons are kept apart and merged by name.
 */
#include "platform/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/geometry/Overlay.h"
#include "platform/input/InputSdlBackend.h"

namespace platform {

const std::vector<Input::ButtonBinding>& Input::DefaultButtons() {
  using K = Key;
  using P = PadButton;
  using T = TouchControls::Button;
  // Columns are name, keys, mouse buttons, pad buttons, pad triggers, touch buttons, stick pushes
  // and whether a touch tap counts. An input may serve several rows: Escape drives both Pause and
  // Cancel, and pad A both Jump and Submit. The table is static, so the pointers FindBinding
  // returns stay valid.
  static const std::vector<ButtonBinding> table = {
      {"Sprint", {K::LeftShift, K::RightShift}, {}, {P::LeftStick}, {}, {}},
      {"Jump", {K::Space}, {}, {P::A}, {}, {T::Jump}},
      {"NextWeapon", {K::E}, {}, {P::RightShoulder}, {}, {T::NextWeapon}},
      {"PreviousWeapon", {K::Q}, {}, {P::LeftShoulder}, {}, {}},
      {"Reload", {K::R}, {}, {P::B, P::X}, {}, {T::Reload}},
      {"Fire1", {}, {0}, {}, {PadAxis::RightTrigger}, {T::Fire}},
      {"Pause", {K::Escape}, {}, {P::Start}, {}, {T::Pause}},
      {"Submit", {K::Enter}, {}, {P::A}, {}, {}},
      {"Cancel", {K::Escape, K::Backspace}, {}, {P::B}, {}, {}},
      // Sticks run down positive, as SDL reports them.
      {"MenuUp", {K::Up}, {}, {P::DpadUp}, {}, {}, {{PadAxis::LeftY, -1.f}}},
      {"MenuDown", {K::Down}, {}, {P::DpadDown}, {}, {}, {{PadAxis::LeftY, 1.f}}},
      {"MenuLeft", {K::Left}, {}, {P::DpadLeft}, {}, {}, {{PadAxis::LeftX, -1.f}}},
      {"MenuRight", {K::Right}, {}, {P::DpadRight}, {}, {}, {{PadAxis::LeftX, 1.f}}},
      {"Click", {}, {0}, {}, {}, {}, {}, true},
  };
  return table;
}

namespace {
const char* const kAxisNames[] = {"Horizontal", "Vertical", "Joystick X", "Joystick Y",
                                  "Mouse X", "Mouse Y", "Mouse ScrollWheel", "SwapCamera"};

// Within -limit..limit, and 0 for NaN (std::clamp passes NaN through).
float Bounded(float v, float limit) { return std::isnan(v) ? 0.f : std::clamp(v, -limit, limit); }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Raw motion and wheel sums: bounded so that scaled they still reach kAxisLimit, no further.
constexpr float kMotionLimit = Input::kAxisLimit / Input::kMouseScale;
constexpr float kScrollLimit = Input::kAxisLimit / Input::kWheelScale;
}  // namespace

// Known names are entered up front, so reading them before the first frame gives zero or false
// instead of an unknown-name warning.
Input::Input(World& world) : world_(world), sdl_(std::make_unique<InputSdlBackend>()) {
  for (const auto& b : DefaultButtons()) buttons_[b.name] = {};
  for (const char* a : kAxisNames) axes_[a] = 0.f;
}

// Defined here, where the backend's header is included, because destroying a unique_ptr needs the
// complete type.
Input::~Input() = default;

// ---------------------------------------------------------------- raw state

void Input::SetKey(Key k, bool down) {
  const int i = static_cast<int>(k);
  if (i < 0 || i >= kKeyCount) return;
  // Only a change from up to down marks a press, so repeated down calls for a held key add none.
  // The mark outlives a quick release and stays until BeginFrame has used it.
  if (down && !keys_[i].down) keys_[i].wentDown = true;
  keys_[i].down = down;
}

void Input::SetMouseButton(int button, bool down) {
  if (button < 0 || button >= 3) return;
  if (down && !mouse_[button].down) mouse_[button].wentDown = true;
  mouse_[button].down = down;
}

void Input::SetTouchTap(bool down) {
  if (down && !touchTap_.down) touchTap_.wentDown = true;
  touchTap_.down = down;
}

void Input::AddMouseMotion(Vec2 pixels) {
  // Motion adds up over the calls between two frames. One NaN or infinite value would spoil the
  // sum, so it is dropped whole.
  if (!Finite(pixels)) return;
  mouseMotion_ = Vec2(Bounded(mouseMotion_.x + pixels.x, kMotionLimit), Bounded(mouseMotion_.y + pixels.y, kMotionLimit));
}

void Input::AddScroll(float notches) {
  if (std::isfinite(notches)) scroll_ = Bounded(scroll_ + notches, kScrollLimit);
}

void Input::SetMousePosition(Vec2 pixels) {
  if (Finite(pixels)) mousePos_ = pixels;
}

void Input::SetPadButton(PadButton b, bool down) {
  const int i = static_cast<int>(b);
  if (i < 0 || i >= kPadButtonCount) return;
  if (down && !pad_[i].down) pad_[i].wentDown = true;
  pad_[i].down = down;
}

void Input::SetPadAxis(PadAxis a, float value) {
  const int i = static_cast<int>(a);
  // Non-finite values must go before the clamp, which would let NaN through. The axis then keeps
  // its last value.
  if (i < 0 || i >= kPadAxisCount || !std::isfinite(value)) return;
  const bool trigger = a == PadAxis::LeftTrigger || a == PadAxis::RightTrigger;
  padAxes_[i] = std::clamp(value, trigger ? 0.f : -1.f, 1.f);
}

void Input::ResetPad() {
  // Clears down but leaves wentDown, so a press that arrived since the last frame is still
  // reported once.
  for (auto& l : pad_) l.down = false;
  padAxes_.fill(0.f);
}

void Input::SetScreenSize(Vec2 pixels) {
  // An empty or invalid size keeps the previous one, here and in the touch controls.
  if (!Finite(pixels) || pixels.x <= 0.f || pixels.y <= 0.f) return;
  screen_ = pixels;
  touch_.SetScreenSize(pixels);
}

void Input::HandleEvent(const SDL_Event& event) { sdl_->Handle(event, *this); }

// ---------------------------------------------------------------- cursor

void Input::SetCursorVisible(bool visible) {
  cursorVisible_ = visible;
  // The wish is stored even when SDL video is not running, so the class also works without a
  // window.
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void Input::SetCursorLocked(bool locked) {
  cursorLocked_ = locked;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

// ---------------------------------------------------------------- script

void Input::UseScript(InputScript script) {
  script_ = std::move(script);
  // Taken from the stored script, since the argument has been moved from. The two lists hold
  // indices into these events, not copies.
  const auto& events = script_->Events();
  scriptByFrame_.clear();
  scriptByTime_.clear();
  for (size_t i = 0; i < events.size(); ++i) (events[i].atTime ? scriptByTime_ : scriptByFrame_).push_back(i);
  // Frame 0 is due with frame 1. Stable, so events due together keep their line order.
  auto key = [&](size_t i) { return events[i].atTime ? events[i].when : std::max(events[i].when, 1.0); };
  auto byKey = [&](size_t a, size_t b) { return key(a) < key(b); };
  std::stable_sort(scriptByFrame_.begin(), scriptByFrame_.end(), byKey);
  std::stable_sort(scriptByTime_.begin(), scriptByTime_.end(), byKey);
  nextByFrame_ = nextByTime_ = 0;
  // Event times count from this call: if frameCount is 10 now, an event for frame 3 is due when it
  // reaches 13.
  scriptFrame0_ = world_.Time().frameCount;
  scriptTime0_ = world_.Now();
  scriptAxes_.clear();
  scriptHeld_.clear();
  scriptWentDown_.clear();
  scriptUndo_.clear();
}

bool Input::ScriptFinished() const {
  if (!script_) return true;
  // A tap in the last event keeps this false until the next frame has undone it.
  return scriptUndo_.empty() && nextByFrame_ == scriptByFrame_.size() && nextByTime_ == scriptByTime_.size();
}

void Input::RunScript() {
  if (!script_) return;
  using Op = InputScript::Op;
  // Taps last exactly one frame.
  for (const auto& ev : scriptUndo_) {
    // Undoing comes before new events, so a key tapped in two consecutive frames goes up and down
    // again and counts as two presses.
    if (ev.op == Op::Tap) scriptHeld_.erase(ev.name);
    else if (ev.op == Op::KeyTap) SetKey(ev.key, false);
    else if (ev.op == Op::Click) SetMouseButton(ev.button, false);
  }
  // Must be emptied before the loop below, which adds this frame's taps for the next one to undo.
  scriptUndo_.clear();

  const double frame = static_cast<double>(world_.Time().frameCount - scriptFrame0_);
  // Frame 1 is time 0: the clock has already moved on by this frame's step.
  const double elapsed = world_.Now() - scriptTime0_ - world_.Time().frameDeltaTime;
  const auto& events = script_->Events();
  scriptDue_.clear();
  // The list is sorted by due frame, so the loop can stop at the first event still ahead. An index
  // is passed once and never revisited.
  while (nextByFrame_ < scriptByFrame_.size() && frame >= std::max(events[scriptByFrame_[nextByFrame_]].when, 1.0))
    scriptDue_.push_back(scriptByFrame_[nextByFrame_++]);
  // The small slack absorbs rounding in the summed clock: an event at 0.1 s still fires when
  // elapsed is 0.0999999. A long frame collects several events at once.
  while (nextByTime_ < scriptByTime_.size() && elapsed + 1e-6 >= events[scriptByTime_[nextByTime_]].when)
    scriptDue_.push_back(scriptByTime_[nextByTime_++]);
  // Events due in the same frame apply in the order of their lines.
  std::sort(scriptDue_.begin(), scriptDue_.end());
  for (size_t i : scriptDue_) {
    const auto& ev = events[i];
    switch (ev.op) {
      case Op::Axis: scriptAxes_[ev.name] = ev.a; break;
      case Op::Press:
        // insert reports whether the name was new, so pressing a button the script already holds
        // gives no second press.
        if (scriptHeld_.insert(ev.name).second) scriptWentDown_.insert(ev.name);
        break;
      case Op::Release: scriptHeld_.erase(ev.name); break;
      case Op::Tap:
        scriptHeld_.insert(ev.name);
        // Unlike Press, a tap counts as a new press even if the name is already held. Its undo in
        // the next frame also ends that earlier hold.
        scriptWentDown_.insert(ev.name);
        scriptUndo_.push_back(ev);
        break;
      case Op::KeyTap:
        SetKey(ev.key, true);
        scriptUndo_.push_back(ev);
        break;
      case Op::KeyDown: SetKey(ev.key, true); break;
      case Op::KeyUp: SetKey(ev.key, false); break;
      case Op::MouseDown: SetMouseButton(ev.button, true); break;
      case Op::MouseUp: SetMouseButton(ev.button, false); break;
      case Op::Click:
        SetMouseButton(ev.button, true);
        scriptUndo_.push_back(ev);
        break;
      case Op::Move: AddMouseMotion(Vec2(ev.a, ev.b)); break;
      case Op::Scroll: AddScroll(ev.a); break;
      case Op::Cursor: SetMousePosition(Vec2(ev.a, ev.b)); break;
    }
  }
}

// ---------------------------------------------------------------- the frame

void Input::Step(const Latch& l, bool prevHeld, State& out) {
  // A key that went down and up between two frames has down false and wentDown true. It reads as
  // held and pressed in this frame, then as released in the next, so short presses are not lost.
  // prevHeld is passed by value, because callers hand in the held field of the same State that is
  // written here.
  out.held = l.down || l.wentDown;
  out.pressed = l.wentDown;
  out.released = prevHeld && !out.held;
}

float Input::DeadZone(float v) {
  const float a = std::abs(v);
  if (a <= kStickDeadZone) return 0.f;
  // Rescales what lies beyond the dead zone, so the output starts from 0 at its edge instead of
  // jumping, and still reaches 1 at full tilt. With a dead zone of 0.2, for example, an input of
  // 0.6 gives 0.4 / 0.8 = 0.5.
  return std::copysign((a - kStickDeadZone) / (1.f - kStickDeadZone), v);
}

void Input::BeginFrame(float) {
  // Runs before ComputeFrame, so events due now take effect in this very frame.
  RunScript();
  touch_.Advance();
  ComputeFrame();
  // Cleared only after ComputeFrame has read the marks; earlier, presses would vanish, and without
  // it they would repeat every frame. The down flags stay, since they describe what is still held.
  for (auto& l : keys_) l.wentDown = false;
  for (auto& l : mouse_) l.wentDown = false;
  for (auto& l : pad_) l.wentDown = false;
  touchTap_.wentDown = false;
  scriptWentDown_.clear();
  mouseMotion_ = Vec2(0.f);
  scroll_ = 0.f;
  // The overlay belongs to the renderer; without one there is nothing to draw on.
  if (Overlay* overlay = world_.FindService<Overlay>()) touch_.Draw(*overlay);
}

void Input::ComputeFrame() {
  // Collects presses of keys, mouse buttons and bound buttons. Names handled by the last loop,
  // such as buttons only a script uses, do not set it.
  anyPressed_ = false;
  for (int i = 0; i < kKeyCount; ++i) {
    Step(keys_[i], keyState_[i].held, keyState_[i]);
    anyPressed_ |= keyState_[i].pressed;
  }
  for (int i = 0; i < 3; ++i) {
    Step(mouse_[i], mouseState_[i].held, mouseState_[i]);
    anyPressed_ |= mouseState_[i].pressed;
  }
  auto key = [&](Key k) { return keyState_[static_cast<int>(k)].held ? 1.f : 0.f; };
  auto pad = [&](PadAxis a) { return padAxes_[static_cast<int>(a)]; };
  auto script = [&](std::string_view name) {
    auto it = scriptAxes_.find(name);
    return it == scriptAxes_.end() ? 0.f : it->second;
  };
  // Sources are summed first and limited afterwards: a held D key plus a half-pushed stick makes
  // 1.5, which is stored as 1.
  auto set = [&](const char* name, float v) { axes_[name] = Bounded(v + script(name), 1.f); };
  auto bounded = [&](const char* name, float v) { axes_[name] = Bounded(v + script(name), kAxisLimit); };

  const Vec2 stick = touch_.Stick();
  const Vec2 look = touch_.LookPixels();
  set("Horizontal", std::max(key(Key::D), key(Key::Right)) - std::max(key(Key::A), key(Key::Left)) +
                        DeadZone(pad(PadAxis::LeftX)) + stick.x);
  set("Vertical", std::max(key(Key::W), key(Key::Up)) - std::max(key(Key::S), key(Key::Down)) -
                      DeadZone(pad(PadAxis::LeftY)) + stick.y);
  set("Joystick X", DeadZone(pad(PadAxis::RightX)));
  // Up positive, like "Vertical" and "Mouse Y" (SDL's sticks are down positive).
  set("Joystick Y", -DeadZone(pad(PadAxis::RightY)));
  // A frame's motion is not clamped to one unit: a quick flick turns far.
  bounded("Mouse X", (mouseMotion_.x + look.x) * kMouseScale);
  // Pixel rows grow downward, so the sign is turned to make up positive.
  bounded("Mouse Y", -(mouseMotion_.y + look.y) * kMouseScale);
  bounded("Mouse ScrollWheel", scroll_ * kWheelScale);
  set("SwapCamera", std::max(key(Key::Tab), pad(PadAxis::LeftTrigger)));
  // Axes the script names that the table does not know.
  for (const auto& [name, v] : scriptAxes_)
    if (!axes_.contains(name)) axes_[name] = Bounded(v, kAxisLimit);

  for (const auto& b : DefaultButtons()) {
    State& s = buttons_[b.name];
    // Last frame's value has to be saved before s is overwritten; both edges below depend on it.
    const bool prev = s.held;
    bool held = scriptHeld_.contains(b.name), pressed = scriptWentDown_.contains(b.name);
    for (Key k : b.keys) {
      held |= keyState_[static_cast<int>(k)].held;
      pressed |= keyState_[static_cast<int>(k)].pressed;
    }
    for (int m : b.mouseButtons) {
      held |= mouseState_[m].held;
      pressed |= mouseState_[m].pressed;
    }
    for (PadButton p : b.padButtons) {
      // Pad buttons have no computed per-button state like keys, so the latch is read directly,
      // with the same rule as in Step.
      const Latch& l = pad_[static_cast<int>(p)];
      held |= l.down || l.wentDown;
      pressed |= l.wentDown;
    }
    // Triggers, sticks and touch buttons give only a held state here. Their press comes from the
    // comparison with the previous frame below.
    for (PadAxis t : b.padTriggers) held |= pad(t) >= 0.5f;
    for (const auto& push : b.stickPushes) held |= pad(push.axis) * push.sign >= 0.5f;
    for (auto t : b.touchButtons) held |= touch_.Held(t);
    if (b.touchTaps) {
      held |= touchTap_.down || touchTap_.wentDown;
      pressed |= touchTap_.wentDown;
    }
    s.held = held;
    // The first part catches a new press while another input already holds the button: with left
    // Shift down, pressing right Shift presses Sprint again. The second covers inputs without a
    // press mark. Release waits until no input holds the button.
    s.pressed = pressed || (held && !prev);
    s.released = prev && !held;
    anyPressed_ |= s.pressed;
  }
  // Script-only buttons, and every axis as a button.
  for (const auto& name : scriptHeld_) buttons_.try_emplace(name);
  // Existing entries keep their state, as try_emplace leaves them alone. Names are not removed
  // once a script lets go, so the loop below can still report the release.
  for (const auto& [name, v] : axes_) buttons_.try_emplace(name);
  for (auto& [name, s] : buttons_) {
    // Bound buttons are finished already. A second pass would take this frame's held as the
    // previous one and lose their edges.
    if (FindBinding(name)) continue;
    const bool prev = s.held;
    if (auto it = axes_.find(name); it != axes_.end()) {
      // Either direction counts, so an axis at -0.7 is held as a button just like one at 0.7.
      s.held = std::abs(it->second) >= 0.5f || scriptHeld_.contains(name) || scriptWentDown_.contains(name);
      s.pressed = scriptWentDown_.contains(name) || (s.held && !prev);
    } else {
      s.held = scriptHeld_.contains(name) || scriptWentDown_.contains(name);
      s.pressed = scriptWentDown_.contains(name) || (s.held && !prev);
    }
    s.released = prev && !s.held;
  }
}

const Input::ButtonBinding* Input::FindBinding(std::string_view name) const {
  for (const auto& b : DefaultButtons())
    if (b.name == name) return &b;
  return nullptr;
}

// ---------------------------------------------------------------- reading

void Input::WarnUnknown(std::string_view name) const {
  // The set remembers reported names, so code that asks for a wrong name every frame logs it once.
  if (warned_.insert(std::string(name)).second)
    world_.Logger().Warning("Input: no axis or button named '" + std::string(name) + "'");
}

float Input::Axis(std::string_view name) const {
  if (auto it = axes_.find(name); it != axes_.end()) return it->second;
  // A button read as an axis gives 0 or 1. Axes are looked up first, because they also have button
  // entries that would reduce their value to that.
  if (auto it = buttons_.find(name); it != buttons_.end()) return it->second.held ? 1.f : 0.f;
  WarnUnknown(name);
  return 0.f;
}

bool Input::Held(std::string_view button) const {
  if (auto it = buttons_.find(button); it != buttons_.end()) return it->second.held;
  // Axes get their button entry in the first computed frame; until then this applies the same 0.5
  // threshold.
  if (auto it = axes_.find(button); it != axes_.end()) return std::abs(it->second) >= 0.5f;
  WarnUnknown(button);
  return false;
}

bool Input::Pressed(std::string_view button) const {
  if (auto it = buttons_.find(button); it != buttons_.end()) return it->second.pressed;
  // A known axis without a button entry yet is simply not pressed, which deserves no warning.
  if (!axes_.contains(button)) WarnUnknown(button);
  return false;
}

bool Input::Released(std::string_view button) const {
  if (auto it = buttons_.find(button); it != buttons_.end()) return it->second.released;
  if (!axes_.contains(button)) WarnUnknown(button);
  return false;
}

bool Input::KeyPressed(Key k) const {
  const int i = static_cast<int>(k);
  // The range check comes first and guards the array access, so an invalid key reads as not
  // pressed.
  return i >= 0 && i < kKeyCount && keyState_[i].pressed;
}
bool Input::KeyHeld(Key k) const {
  const int i = static_cast<int>(k);
  return i >= 0 && i < kKeyCount && keyState_[i].held;
}
bool Input::KeyReleased(Key k) const {
  const int i = static_cast<int>(k);
  return i >= 0 && i < kKeyCount && keyState_[i].released;
}
// Buttons outside 0 to 2 read as false, matching SetMouseButton, which ignores them.
bool Input::MouseHeld(int button) const { return button >= 0 && button < 3 && mouseState_[button].held; }
bool Input::MousePressed(int button) const { return button >= 0 && button < 3 && mouseState_[button].pressed; }
bool Input::MouseReleased(int button) const { return button >= 0 && button < 3 && mouseState_[button].released; }

}  // namespace platform
