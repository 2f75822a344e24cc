#pragma once
// What the screenshot tools share: a camera looking at a point, and a main that runs the
// game's application over the tool's own scenes, taking the game's flags.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/GameApp.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace shots {

inline void PlaceCamera(platform::World& w, platform::Vec3 at, platform::Vec3 target) {
  platform::Entity& cam = w.CreateEntity("Camera");
  cam.SetPosition(at);
  cam.LookAt(target);
  cam.Add<platform::Camera>();
}

// Scene i of the list is build index i.
using SceneList = std::vector<std::pair<const char*, void (*)(platform::World&)>>;

inline int RunShotTool(const char* tool, int argc, char** argv, const SceneList& scenes) {
  AppOptions options;
  std::string error;
  if (!AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), options, &error)) {
    std::fprintf(stderr, "%s: %s\n", tool, error.c_str());
    return 2;
  }
  GameApp app(options);
  app.SetContent([&scenes](platform::BuildList& builds) {
    for (size_t i = 0; i < scenes.size(); ++i) builds.Add(static_cast<int>(i), scenes[i].first, scenes[i].second);
  });
  return app.Run();
}

}  // namespace shots
