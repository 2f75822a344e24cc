#pragma once
// Small scenes for the trap and prop tests: an empty level, a stand-in for the player that
// records the damage it takes, moved by the test like a walker through the trap volumes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/GameLayers.h"
#include "menus/Options.h"
#include "platform/core/TestWorld.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "player/FPS_Player_Controller.h"
#include "tests/common/Fixtures.h"
#include "tests/common/RecordingPlayer.h"

namespace trapfix {

using namespace platform;

using fixtures::RecordingPlayer;

// Where a walker stands: its feet, with a capsule 2 high over them.
inline Entity& Walker(World& w, Vec3 feet, const std::string& tag = "Player") {
  Entity& e = w.CreateEntity("Walker");
  e.SetTag(tag);
  e.SetPosition(feet);
  auto& controller = e.Add<CharacterController>();
  controller.height = 2.f;
  controller.radius = 0.4f;
  controller.center = Vec3(0.f, 1.f, 0.f);
  return e;
}

inline RecordingPlayer& PlayerAt(World& w, Vec3 feet) { return Walker(w, feet).Add<RecordingPlayer>(); }

// A trigger volume on the trap layer, centred on `centre`.
inline Entity& TrapVolume(World& w, const std::string& name, Vec3 centre, Vec3 size) {
  Entity& e = w.CreateEntity(name);
  e.SetPosition(centre);
  e.SetLayer(LayerIndex(game::Layer::TrapVolume));
  e.Add<BoxCollider>(size).SetTrigger(true);
  return e;
}

inline constexpr Vec3 kOutside{6.f, 0.f, 0.f};  // well away from every volume of these scenes

// Restores the global sound-effect switch.
struct SfxGuard {
  bool saved = game::Options::SfxOn;
  ~SfxGuard() { game::Options::SfxOn = saved; }
};

}  // namespace trapfix
