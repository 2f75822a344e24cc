#pragma once
// On-screen controls for touch screens: a move stick that appears where a finger lands on
// the left half, a look area on the right half, and round buttons. Coordinates are
// fractions of the screen, (0, 0) top left; sizes are fractions of the screen height so
// the buttons stay round on any screen shape.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/MathUtil.h"

namespace platform {

class Overlay;

class TouchControls {
 public:
  enum class Button { Fire, Jump, Reload, NextWeapon, Pause, Count };
  static constexpr int kButtonCount = static_cast<int>(Button::Count);
  struct Layout {
    Vec2 centre;
    float radius;  // fraction of screen height
    std::string_view label;
    std::string_view input;  // the named button it holds
  };
  static const Layout& LayoutOf(Button b);
  // Stick travel for full deflection, fraction of screen height.
  static constexpr float kStickRadius = 0.12f;

  void SetScreenSize(Vec2 pixels) { screen_ = pixels; }
  void FingerDown(int64_t id, Vec2 at);
  void FingerMove(int64_t id, Vec2 at);
  void FingerUp(int64_t id);
  void ReleaseAll();

  // Called once per frame by Input: takes this frame's values and clears the look motion
  // and the taps that began and ended since the last frame.
  void Advance();
  Vec2 Stick() const { return stick_; }        // x right, y forward, length <= 1
  Vec2 LookPixels() const { return look_; }    // this frame, pixels, right and down positive
  bool Held(Button b) const { return held_[static_cast<int>(b)]; }
  // Shown after the first touch; hidden again with SetVisible(false).
  bool Visible() const { return visible_; }
  void SetVisible(bool on) { visible_ = on; }
  void Draw(Overlay& overlay) const;

 private:
  enum class Role { Stick, Look, Button };
  struct Finger {
    int64_t id;
    Role role;
    Button button;
    Vec2 origin;  // where it landed
    Vec2 last;
  };
  Finger* Find(int64_t id);
  bool ButtonDown(Button b) const;

  Vec2 screen_{1280.f, 720.f};
  std::vector<Finger> fingers_;
  Vec2 lookAccum_{0.f};
  std::array<bool, kButtonCount> tapped_{};  // went down since the last frame
  Vec2 stick_{0.f};
  Vec2 look_{0.f};
  std::array<bool, kButtonCount> held_{};
  bool visible_ = false;
};

}  // namespace platform
