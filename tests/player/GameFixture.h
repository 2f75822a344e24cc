#pragma once
// Small scenes for the player and level tests: an empty level to build into, a floor, a
// spawn point and a player put together the way the player scene does it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "level/PlayerSpawn.h"
#include "platform/core/TestWorld.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/RigidBody.h"
#include "player/FPS_Player_Controller.h"
#include "player/pushbodies.h"
#include "tests/common/Fixtures.h"

namespace gamefix {

using namespace platform;
using game::FPS_Player_Controller;
using fixtures::EmptyLevel;
using fixtures::kFixtureLevel;
using fixtures::Script;

// A static box whose top face is at `top`.
inline Entity& Slab(World& w, const std::string& name, Vec3 top, Vec3 size) {
  return fixtures::AddSlab(w, name, top, size, fixtures::Seen::ByPhysics);
}

inline Entity& Floor(World& w, float y = 0.f) { return fixtures::AddFloor(w, fixtures::kPlayerFloor, {0.f, y, 0.f}); }

inline Entity& SpawnPoint(World& w, Vec3 position, float yawDegrees) {
  Entity& e = w.CreateEntity("Player Spawn");
  e.SetPosition(position);
  e.SetRotation(Euler(0.f, yawDegrees, 0.f));
  e.Add<game::PlayerSpawn>();
  return e;
}

struct Player {
  Entity* entity = nullptr;
  FPS_Player_Controller* fps = nullptr;
  CharacterController* controller = nullptr;
  Entity* head = nullptr;
};

// The player object as the player scene builds it: tag, controller capsule 2 high standing
// on the origin (the player's feet), the push companion and the head camera as child 0.
inline Player MakePlayer(World& w) {
  Player p;
  p.entity = &w.CreateEntity("Player");
  p.entity->SetTag("Player");
  p.controller = &p.entity->Add<CharacterController>();
  p.controller->height = 2.f;
  p.controller->radius = 0.4f;
  p.controller->center = Vec3(0.f, 1.f, 0.f);
  p.fps = &p.entity->Add<FPS_Player_Controller>();
  p.entity->Add<game::pushbodies>();
  p.head = &w.CreateEntity("Head Camera", p.entity);
  p.head->SetLocalPosition({0.f, 1.7f, 0.f});
  p.fps->SetMouseSensitivity(1.f);
  p.fps->SetControllerSensitivity(1.f);
  return p;
}

// Placed a unit above its spawn point, the player drops on to the floor: run until it
// stands there, then clear the fall's speed so the test starts from standing.
inline void Settle(TestWorld& tw, Player& p) {
  tw.RunFrame();
  const double giveUp = tw.world.Now() + 3.0;
  while (!p.fps->isGrounded && tw.world.Now() < giveUp) tw.RunFrame();
  ASSERT_TRUE(p.fps->isGrounded);
  p.fps->jumpDirection = Vec3(0.f);
}

// Heading about +Y in degrees: 0 along +Z, 90 along +X.
inline float Yaw(const Entity& e) {
  const Vec3 f = e.Forward();
  return std::atan2(f.x, f.z) * 180.f / 3.14159265f;
}

inline Vec3 Flat(Vec3 v) { return {v.x, 0.f, v.z}; }

}  // namespace gamefix
