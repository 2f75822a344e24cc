// dungeon-shooter: parses the flags, wires the services to the window and runs the game.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "content/DungeonLevels.h"
#include "content/GameScenes.h"
#include "content/demo/DemoScene.h"
#include "menus/Options.h"
#include "platform/app/Application.h"
#include "platform/geometry/Overlay.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/window/Window.h"

using namespace platform;

namespace {
// Input, application services and the input script, fed from the window's events.
void InstallServices(GameApp& app, std::optional<InputScript> script) {
  World& world = app.world();
  world.Service<Overlay>();  // the touch controls draw into it
  auto& input = world.Service<Input>();
  auto& application = world.Service<Application>();
  if (Window* window = app.window()) {
    input.SetScreenSize(window->Size());
    window->AddEventListener([&input, &application](const SDL_Event& ev) {
      input.HandleEvent(ev);
      application.HandleEvent(ev);
    });
  }
  if (script) {
    input.UseScript(std::move(*script));
    world.Logger().Info("input script: " + app.options().inputScript);
  }
}
}  // namespace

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
  // A script that cannot be used stops the run before any window opens.
  std::optional<InputScript> script;
  if (!options.inputScript.empty()) {
    script = InputScript::Load(options.inputScript, &error);
    if (!script) {
      std::fprintf(stderr, "dungeon-shooter: --input-script %s\n", error.c_str());
      return 2;
    }
  }
  // A headless run has no one to hear it.
  if (options.headless) setenv("DS_AUDIO", "null", 0);
  // Each game plays out differently unless a seed is asked for; the log names it for a replay.
  if (!options.demo && !options.seedGiven) options.seed = std::random_device{}();
  GameApp app(options);
  app.AddSetup([&script](GameApp& a) { InstallServices(a, std::move(script)); });
  if (options.demo) {
    app.SetContent(demo::RegisterDemoScenes);
  } else {
    game::Options::MusicRandom.Seed(options.seed);  // the tracks too
    app.world().Logger().Info("seed " + std::to_string(options.seed));
    app.SetContent(content::RegisterGameScenes);
    app.SetDefaultScene(content::kMainMenu);
  }
  return app.Run();
}
