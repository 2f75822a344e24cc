/*
 * Converts between keys and their script names through one table indexed by the enum's value; both
 * directions read that table, so they can't disagree.
 */
#include "platform/input/Key.h"

#include <array>
#include <cctype>

namespace platform {
namespace {

// Must list names in the enum's order. A missing entry still compiles: later names shift down and
// the last slot becomes an empty string.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "Space", "Escape", "Enter", "Tab", "Backspace", "Left", "Right", "Up", "Down",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Num0", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

// Key::Count and values outside the enum give "?", which KeyFromName does not accept back.
std::string_view KeyName(Key k) {
  const int i = static_cast<int>(k);
  return i >= 0 && i < kKeyCount ? kNames[i] : std::string_view("?");
}

std::optional<Key> KeyFromName(std::string_view name) {
  for (int i = 0; i < kKeyCount; ++i)
    if (SameIgnoringCase(kNames[i], name)) return static_cast<Key>(i);
  return std::nullopt;
}

}  // namespace platform
