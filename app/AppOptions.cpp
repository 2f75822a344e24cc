/*
 * Turns the command line into an AppOptions, reading the arguments from left to right. Parse
 * compares each one with the known flags; a flag that takes a value pairs a phrase saying what it
 * needs with an acceptor, which checks the next argument and stores it. The first failure ends the
 * parse with a message, and fields set by earlier flags keep their new values. When a flag is
 * repeated, the last value wins.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/Quoted.h"

namespace {

// The whole word as a number: no sign unless T has one, no spaces, and a value that
// overflows T fails like garbage.
template <class T>
bool Number(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  // from_chars stops at the first character it cannot use: "12x" gives no error but leaves ptr at
  // the x, so the test against end rejects it. By then out already holds 12. Empty text fails
  // through ec.
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// The --width and --height messages and the usage text spell this number out, so they have to
// change with it.
constexpr int kMaxPixels = 16384;

}  // namespace

bool AppOptions::Parse(const std::vector<std::string>& args, AppOptions& out, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // The flag's value, taken by `accept`; else a message saying what the flag needs.
    auto value = [&](const char* needs, auto accept) {
      if (i + 1 >= args.size()) return fail(a + " needs " + needs);
      // Moving i on keeps the outer loop from reading the value as a flag. The value is taken
      // whatever it looks like: in "--screenshot --demo" the path is "--demo".
      const std::string& v = args[++i];
      if (!accept(v)) return fail(a + " needs " + needs + ", not " + platform::Quoted(v));
      return true;
    };
    auto whole = [](int& to, int min, int max) {
      // The limits are copied because they end with the call to whole; `to` refers to the field in
      // out, which lives on.
      return [&to, min, max](const std::string& v) {
        // Parsed into a local first, so a number out of range never reaches the field.
        int n = 0;
        if (!Number(v, n) || n < min || n > max) return false;
        to = n;
        return true;
      };
    };
    auto path = [](std::string& to) {
      return [&to](const std::string& v) {
        to = v;
        return !v.empty();
      };
    };
    constexpr int kMaxInt = std::numeric_limits<int>::max();
    if (a == "--headless") out.headless = true;
    else if (a == "--fullscreen") out.fullscreen = true;
    else if (a == "--demo") out.demo = true;
    else if (a == "--version") out.version = true;
    else if (a == "--help" || a == "-h") out.help = true;
    else if (a == "--print-player") out.printPlayer = true;
    else if (a == "--frames") { if (!value("a whole number of frames, 1 or more", whole(out.frames, 1, kMaxInt))) return false; }
    else if (a == "--seconds") {
      // NaN would never be reached and run for ever; 0 or less would stop before a frame.
      auto seconds = [&out](const std::string& v) {
        double s = 0;
        // from_chars reads "inf" and "nan" as numbers, so they must be turned away here.
        if (!Number(v, s) || !std::isfinite(s) || s <= 0) return false;
        out.seconds = s;
        return true;
      };
      if (!value("a finite number of seconds above 0", seconds)) return false;
    }
    else if (a == "--scene") { if (!value("a build index, 0 or more", whole(out.scene, 0, kMaxInt))) return false; }
    else if (a == "--seed") {
      auto seed = [&out](const std::string& v) { return out.seedGiven = Number(v, out.seed); };
      if (!value("a number from 0 to 4294967295", seed)) return false;
    }
    else if (a == "--width") { if (!value("pixels, 16 to 16384", whole(out.width, 16, kMaxPixels))) return false; }
    else if (a == "--height") { if (!value("pixels, 16 to 16384", whole(out.height, 16, kMaxPixels))) return false; }
    else if (a == "--screenshot") { if (!value("a path", path(out.screenshot))) return false; }
    else if (a == "--input-script") { if (!value("a path", path(out.inputScript))) return false; }
    else return fail("unknown option " + platform::Quoted(a));
  }
  return true;
}

const char* AppOptions::Usage() {
  return "usage: dungeon-shooter [options]\n"
         "  --demo              run the demo scenes instead of the game\n"
         "  --scene INDEX       start in this build index\n"
         "  --headless          no window: run the world with a fixed 1/60 s frame\n"
         "  --frames N          stop after N frames (1 or more)\n"
         "  --seconds S         stop after S seconds of game time (above 0)\n"
         "  --seed N            seed of the world's random generator (default: a new one each run, logged)\n"
         "  --screenshot PATH   save the last frame as PNG (needs a window)\n"
         "  --input-script PATH scripted input for the input layer (a file of at most 4 MiB)\n"
         "  --width W --height H  window size, 16 to 16384 (default 1280x720)\n"
         "  --fullscreen        desktop fullscreen\n"
         "  --print-player      at exit print the player's position and rotation (soak tests)\n"
         "  --version           print the version and exit\n";
}
