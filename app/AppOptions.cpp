#include "app/AppOptions.h"

#include <charconv>
#include <functional>

namespace {

template <class T>
bool Number(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

bool AppOptions::Parse(const std::vector<std::string>& args, AppOptions& out, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) return false;
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") out.headless = true;
    else if (a == "--fullscreen") out.fullscreen = true;
    else if (a == "--demo") out.demo = true;
    else if (a == "--version") out.version = true;
    else if (a == "--help" || a == "-h") out.help = true;
    else if (a == "--print-player") out.printPlayer = true;
    else if (a == "--frames") { if (!value(v) || !Number(v, out.frames) || out.frames < 0) return fail("--frames needs a count"); }
    else if (a == "--seconds") { if (!value(v) || !Number(v, out.seconds) || out.seconds < 0) return fail("--seconds needs a duration"); }
    else if (a == "--scene") { if (!value(v) || !Number(v, out.scene) || out.scene < 0) return fail("--scene needs a build index"); }
    else if (a == "--seed") { if (!value(v) || !Number(v, out.seed)) return fail("--seed needs a number"); }
    else if (a == "--width") { if (!value(v) || !Number(v, out.width) || out.width < 16) return fail("--width needs pixels (16 or more)"); }
    else if (a == "--height") { if (!value(v) || !Number(v, out.height) || out.height < 16) return fail("--height needs pixels (16 or more)"); }
    else if (a == "--screenshot") { if (!value(out.screenshot)) return fail("--screenshot needs a path"); }
    else if (a == "--input-script") { if (!value(out.inputScript)) return fail("--input-script needs a path"); }
    else return fail("unknown option " + a);
  }
  return true;
}

const char* AppOptions::Usage() {
  return "usage: dungeon-shooter [options]\n"
         "  --demo              run the demo scenes instead of the game\n"
         "  --scene INDEX       start in this build index\n"
         "  --headless          no window: run the world with a fixed 1/60 s frame\n"
         "  --frames N          stop after N frames\n"
         "  --seconds S         stop after S seconds of game time\n"
         "  --seed N            seed of the world's random generator\n"
         "  --screenshot PATH   save the last frame as PNG (needs a window)\n"
         "  --input-script PATH scripted input for the input layer\n"
         "  --width W --height H  window size (default 1280x720)\n"
         "  --fullscreen        desktop fullscreen\n"
         "  --print-player      at exit print the player's position and rotation (soak tests)\n"
         "  --version           print the version and exit\n";
}
