#pragma once
// Command-line flags of dungeon-shooter.
#include <cstdint>
#include <string>
#include <vector>

struct AppOptions {
  bool headless = false;
  bool fullscreen = false;
  bool demo = false;
  bool version = false;
  bool help = false;
  bool printPlayer = false;  // at exit, print the "Player" entity's world transform
  int frames = -1;       // stop after this many frames (< 0: no limit)
  double seconds = -1;   // stop after this much game time (< 0: no limit)
  int scene = -1;        // build index to start with (< 0: index 0)
  uint32_t seed = 0;
  bool seedGiven = false;  // --seed was on the command line
  int width = 1280;
  int height = 720;
  std::string screenshot;   // PNG of the last frame
  std::string inputScript;  // replayed by the input layer

  // False with a message in *error for an unknown flag or a bad value.
  static bool Parse(const std::vector<std::string>& args, AppOptions& out, std::string* error);
  static const char* Usage();
};
