#pragma once
// A timeline of input for tests and demos: at a frame or a time, set an axis, press or
// release a named button, a key or a mouse button, move the mouse. The line format is
// described in platform/input/SCRIPT.md.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Key.h"

namespace platform {

class InputScript {
 public:
  enum class Op {
    Axis,       // name value: the axis reads value until set again
    Press,      // name: held from now
    Release,    // name
    Tap,        // name: held for this one frame
    KeyTap,     // key: down for this one frame
    KeyDown,    // key
    KeyUp,      // key
    MouseDown,  // button
    MouseUp,    // button
    Click,      // button: down for this one frame
    Move,       // dx dy in pixels, SDL's signs (right and down positive)
    Scroll,     // notches, away from the user positive
    Cursor,     // x y in pixels
  };
  struct Event {
    bool atTime = false;  // else `when` is a frame number
    double when = 0.0;    // frames (1 = the first frame after UseScript) or seconds
    Op op = Op::Axis;
    std::string name;     // Axis, Press, Release, Tap
    Key key = Key::Space; // KeyTap, KeyDown, KeyUp
    int button = 0;       // mouse events: 0 left, 1 right, 2 middle
    float a = 0.f, b = 0.f;
    int line = 0;         // source line, for messages
  };

  // Largest magnitude of a value (axis value, pixels, notches): far inside float range, so
  // that what the input layer scales and sums stays finite.
  static constexpr float kMaxValue = 1e6f;

  // nullopt and a message "line N: ..." in *error when a line does not parse.
  // Works on text in memory, so a fuzzer can call it directly.
  static std::optional<InputScript> Parse(std::string_view text, std::string* error);
  // A regular file of at most kMaxFileBytes, parsed. Anything else (missing, a directory,
  // a pipe, a device, too large, unreadable) gives nullopt and "'PATH': why" in *error.
  static std::optional<InputScript> Load(const std::string& path, std::string* error);
  static constexpr size_t kMaxFileBytes = size_t{4} << 20;

  const std::vector<Event>& Events() const { return events_; }
  bool Empty() const { return events_.empty(); }

 private:
  std::vector<Event> events_;
};

}  // namespace platform
