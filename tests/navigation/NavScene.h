#pragma once
// Small fixture scenes for navigation tests: boxes with renderers on a TestWorld.
#include "platform/core/TestWorld.h"
#include "platform/geometry/Mesh.h"
#include "platform/geometry/MeshRenderer.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavSurface.h"

namespace navtest {

using namespace platform;

inline Entity& AddBox(World& w, const char* name, Vec3 center, Vec3 size) {
  Entity& e = w.CreateEntity(name);
  e.SetPosition(center);
  e.Add<MeshRenderer>(Mesh::Box(size), nullptr);
  return e;
}

// A 20 x 20 floor whose top is at y = 0.
inline Entity& AddFloor(World& w) {
  return AddBox(w, "floor", Vec3(0.f, -0.1f, 0.f), Vec3(20.f, 0.2f, 20.f));
}

inline NavSurface& Surface(World& w) {
  if (NavSurface* s = w.FindFirst<NavSurface>()) return *s;
  return w.CreateEntity("surface").Add<NavSurface>();
}

inline bool Build(World& w) { return Surface(w).Build(); }

// An agent with the game's enemy settings, on a fresh entity at `at`.
inline NavAgent& AddAgent(World& w, Vec3 at, const char* name = "agent") {
  Entity& e = w.CreateEntity(name);
  e.SetPosition(at);
  NavAgent& a = e.Add<NavAgent>();
  a.radius = 0.3f;
  a.speed = 1.f;
  a.angularSpeed = 50.f;
  return a;
}

inline float Flat(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace navtest
