#pragma once
// The game's scenes played headless from one scene, seeded as the executable's runs are,
// with the input script that drives the executable for the screenshots; the script counts
// from the scene's start.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "content/GameScenes.h"
#include "platform/core/TestWorld.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "player/FPS_Player_Controller.h"

struct ScriptedGame {
  platform::TestWorld tw;
  platform::World& w = tw.world;

  ScriptedGame(int scene, float fps, const char* scriptFile = nullptr) : tw(3, fps) {
    content::RegisterGameScenes(w.Builds());
    if (scriptFile) {
      std::string error;
      auto script = platform::InputScript::Load(std::string(DS_E2E_SCRIPT_DIR) + "/" + scriptFile, &error);
      EXPECT_TRUE(script.has_value()) << error;
      if (script) w.Service<platform::Input>().UseScript(std::move(*script));
    }
    w.LoadSingleNow(scene);
  }
  void RunUntil(double seconds) {
    while (w.Now() < seconds - 1e-6) tw.RunFrame();
  }
  game::FPS_Player_Controller* Player() { return w.FindFirst<game::FPS_Player_Controller>(); }
};
