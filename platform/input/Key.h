#pragma once
// Keyboard keys the game reads, by position (scancode), so WASD stays put on any layout.
#include <optional>
#include <string_view>

namespace platform {

enum class Key {
  Space, Escape, Enter, Tab, Backspace, Left, Right, Up, Down,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// "Space", "LeftShift", "W", "Num1", ... (as the script format writes them).
std::string_view KeyName(Key k);
// Case-insensitive; nullopt for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace platform
