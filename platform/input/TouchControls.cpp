/*
 * Turns raw finger events into a stick, look motion and held buttons that stay constant for a
 * frame. A finger gets its role when it lands and keeps it until it lifts, however far it slides.
 * Events change only the finger list, pending taps and accumulated look motion; Advance then
 * publishes these as the values that the getters and Draw read.
 */
#include "platform/input/TouchControls.h"

#include <algorithm>
#include <cmath>

#include "platform/geometry/Overlay.h"

namespace platform {
namespace {

// Indexed by Button, so the order must match the enum. Where circles overlap, the earlier entry
// takes the finger.
const TouchControls::Layout kLayout[TouchControls::kButtonCount] = {
    {{0.86f, 0.72f}, 0.10f, "FIRE", "Fire1"},
    {{0.70f, 0.85f}, 0.065f, "JUMP", "Jump"},
    {{0.70f, 0.62f}, 0.055f, "RELOAD", "Reload"},
    {{0.86f, 0.45f}, 0.055f, "NEXT", "NextWeapon"},
    {{0.95f, 0.08f}, 0.045f, "II", "Pause"},
};

// Fingers arrive as fractions of the screen. One that is not finite is a broken event;
// one far off the screen is held within a screen of it, so its motion stays finite.
bool OnScreen(Vec2& at) {
  // A NaN let through here would stay in the accumulated look motion until the next Advance.
  if (!std::isfinite(at.x) || !std::isfinite(at.y)) return false;
  at = glm::clamp(at, Vec2(-1.f), Vec2(2.f));
  return true;
}

}  // namespace

const TouchControls::Layout& TouchControls::LayoutOf(Button b) { return kLayout[static_cast<int>(b)]; }

TouchControls::Finger* TouchControls::Find(int64_t id) {
  for (auto& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

void TouchControls::FingerDown(int64_t id, Vec2 at) {
  if (!OnScreen(at)) return;
  visible_ = true;
  // A repeated down for a known id replaces the old finger, so ids stay unique and Find's first
  // match is the only one.
  if (Find(id)) FingerUp(id);
  Finger f{id, at.x < 0.5f ? Role::Stick : Role::Look, Button::Fire, at, at};
  // Distances in pixels so the hit circles are round.
  for (int i = 0; i < kButtonCount; ++i) {
    // On a 1280x720 screen FIRE has a radius of 0.10 * 720 = 72 pixels, in both directions.
    const Vec2 d = (at - kLayout[i].centre) * screen_;
    const float r = kLayout[i].radius * screen_.y;
    if (glm::dot(d, d) <= r * r) {
      f.role = Role::Button;
      f.button = static_cast<Button>(i);
      // Remembers the press even if the finger lifts before the next Advance, so a quick tap still
      // reads as held for one frame.
      tapped_[i] = true;
      break;
    }
  }
  // One finger steers the stick; a second one on the left half looks instead.
  if (f.role == Role::Stick)
    for (const auto& o : fingers_)
      if (o.role == Role::Stick) f.role = Role::Look;
  fingers_.push_back(f);
}

void TouchControls::FingerMove(int64_t id, Vec2 at) {
  Finger* f = Find(id);
  if (!f || !OnScreen(at)) return;
  if (f->role == Role::Look) lookAccum_ += (at - f->last) * screen_;
  f->last = at;
}

void TouchControls::FingerUp(int64_t id) {
  std::erase_if(fingers_, [id](const Finger& f) { return f.id == id; });
}

void TouchControls::ReleaseAll() { fingers_.clear(); }

bool TouchControls::ButtonDown(Button b) const {
  for (const auto& f : fingers_)
    if (f.role == Role::Button && f.button == b) return true;
  return false;
}

void TouchControls::Advance() {
  stick_ = Vec2(0.f);
  for (const auto& f : fingers_) {
    if (f.role != Role::Stick) continue;
    // Full deflection at 720 pixels high is 0.12 * 720 = 86.4 pixels from the landing point; a
    // drag of 43.2 pixels right gives x = 0.5. Longer drags are cut to length 1 below.
    Vec2 d = (f.last - f.origin) * screen_ / (kStickRadius * screen_.y);
    d.y = -d.y;  // screen down is backwards
    const float len = glm::length(d);
    stick_ = len > 1.f ? d / len : d;
  }
  look_ = lookAccum_;
  lookAccum_ = Vec2(0.f);
  for (int i = 0; i < kButtonCount; ++i) held_[i] = tapped_[i] || ButtonDown(static_cast<Button>(i));
  tapped_.fill(false);
}

void TouchControls::Draw(Overlay& overlay) const {
  if (!visible_) return;
  // Horizontal positions are fractions of the width but sizes are fractions of the height, so
  // horizontal offsets are scaled by this: 0.5625 at 1280x720.
  const float heightOverWidth = screen_.y / std::max(screen_.x, 1.f);
  for (int i = 0; i < kButtonCount; ++i) {
    const auto& l = kLayout[i];
    overlay.Circle(l.centre, l.radius, held_[i] ? Color(1.f, 1.f, 1.f, 0.55f) : Color(1.f, 1.f, 1.f, 0.25f), 50);
    const float h = l.radius * 0.45f;
    const float w = h * 0.55f * static_cast<float>(l.label.size()) * heightOverWidth;
    overlay.Text(l.centre - Vec2(w * 0.5f, h * 0.5f), std::string(l.label), h, Color(0.f, 0.f, 0.f, 0.8f), 51);
  }
  for (const auto& f : fingers_) {
    if (f.role != Role::Stick) continue;
    overlay.Circle(f.origin, kStickRadius, Color(1.f, 1.f, 1.f, 0.2f), 50);
    const Vec2 knob = f.origin + Vec2(stick_.x * heightOverWidth, -stick_.y) * kStickRadius;
    overlay.Circle(knob, kStickRadius * 0.4f, Color(1.f, 1.f, 1.f, 0.5f), 51);
  }
}

}  // namespace platform
