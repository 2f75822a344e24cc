#pragma once
// What every area's fixture scenes are built from: static boxes seen by physics (a
// collider), by the navigation build (a renderer) or by both; one square floor with one
// preset per area; the navigation build; an empty level to build into; an input script.
// The areas' own headers (tests/physics/PhysicsFixture.h, tests/player/GameFixture.h,
// tests/navigation/NavScene.h, tests/enemies/EnemyScene.h) keep their short names for
// these and add what only their area needs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "platform/core/Entity.h"
#include "platform/core/TestWorld.h"
#include "platform/core/World.h"
#include "platform/geometry/Mesh.h"
#include "platform/geometry/MeshRenderer.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/navigation/NavSurface.h"
#include "platform/physics/BoxCollider.h"

namespace fixtures {

using namespace platform;

// Who sees a fixture box: rays and bodies, the navigation build, or both.
enum class Seen { ByPhysics, ByNavigation, ByBoth };

// A static box centred on `center`.
inline Entity& AddBox(World& w, const std::string& name, Vec3 center, Vec3 size, Seen seen, int layer = 0,
                      Entity* parent = nullptr) {
  Entity& e = w.CreateEntity(name, parent);
  e.SetPosition(center);
  e.SetLayer(layer);
  if (seen != Seen::ByPhysics) e.Add<MeshRenderer>(Mesh::Box(size), nullptr);
  if (seen != Seen::ByNavigation) e.Add<BoxCollider>(size);
  return e;
}

// A static box whose top face is at `top`.
inline Entity& AddSlab(World& w, const std::string& name, Vec3 top, Vec3 size, Seen seen, int layer = 0) {
  return AddBox(w, name, top - Vec3(0.f, size.y * 0.5f, 0.f), size, seen, layer);
}

// A square floor, `size` across and `thickness` deep.
struct FloorSpec {
  const char* name;
  float size;
  float thickness;
  Seen seen;
};

// The floor of each area.
inline constexpr FloorSpec kPhysicsFloor{"Floor", 40.f, 1.f, Seen::ByPhysics};
inline constexpr FloorSpec kPlayerFloor{"Floor", 400.f, 1.f, Seen::ByPhysics};  // room to walk and fall
inline constexpr FloorSpec kNavFloor{"floor", 20.f, 0.2f, Seen::ByNavigation};
inline constexpr FloorSpec kEnemyFloor{"Floor", 40.f, 0.2f, Seen::ByBoth};       // walked on and ray-cast

// A floor whose top face is centred on `top`.
inline Entity& AddFloor(World& w, const FloorSpec& floor, Vec3 top = Vec3(0.f)) {
  return AddSlab(w, floor.name, top, Vec3(floor.size, floor.thickness, floor.size), floor.seen);
}

// The scene's navigation surface, made on first use.
inline NavSurface& Surface(World& w) {
  if (NavSurface* s = w.FindFirst<NavSurface>()) return *s;
  return w.CreateEntity("NavSurface").Add<NavSurface>();
}

inline bool BuildNav(World& w) { return Surface(w).Build(); }

// The arena of the navigation and enemy tests: their floor with the navigation mesh built.
inline bool NavArena(World& w, const FloorSpec& floor = kNavFloor) {
  AddFloor(w, floor);
  return BuildNav(w);
}

inline constexpr int kFixtureLevel = 2;

// Loads an empty level scene, so the test can create its entities straight into it.
inline void EmptyLevel(World& w, int buildIndex = kFixtureLevel) {
  w.Builds().Add(buildIndex, "Fixture Level", [](World&) {});
  w.LoadSingleNow(buildIndex);
}

// Drives the world's input with `text` from the next frame on.
inline void Script(World& w, const std::string& text) {
  std::string error;
  auto script = InputScript::Parse(text, &error);
  ASSERT_TRUE(script.has_value()) << error;
  w.Service<Input>().UseScript(std::move(*script));
}

// Horizontal distance.
inline float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace fixtures
