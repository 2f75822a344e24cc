#pragma once
// The game controller's buttons and axes (the standard layout SDL maps every pad to).
namespace platform {

enum class PadButton {
  A, B, X, Y, Back, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight,
  Count
};
inline constexpr int kPadButtonCount = static_cast<int>(PadButton::Count);

// Sticks run -1..1 with SDL's signs (right and down positive); triggers 0..1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
inline constexpr int kPadAxisCount = static_cast<int>(PadAxis::Count);

}  // namespace platform
