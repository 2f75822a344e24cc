// dungeon-shooter: parses the flags and runs the application.
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "content/demo/DemoScene.h"

int main(int argc, char** argv) {
  AppOptions options;
  std::string error;
  if (!AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), options, &error)) {
    std::fprintf(stderr, "dungeon-shooter: %s\n%s", error.c_str(), AppOptions::Usage());
    return 2;
  }
  if (options.help) {
    std::printf("%s", AppOptions::Usage());
    return 0;
  }
  if (options.version) {
    std::printf("dungeon-shooter %s\n", DS_VERSION);
    return 0;
  }
  GameApp app(options);
  // The demo is the only content so far. When the game's build list exists it goes here
  // (options.demo ? demo::RegisterDemoScenes : the game's), so --demo keeps the demo.
  app.SetContent(demo::RegisterDemoScenes);
  return app.Run();
}
