#pragma once
// Small fixture scenes for navigation tests: boxes with renderers on a TestWorld.
#include "platform/core/TestWorld.h"
#include "platform/geometry/Mesh.h"
#include "platform/geometry/MeshRenderer.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavSurface.h"
#include "tests/common/Fixtures.h"

namespace navtest {

using namespace platform;

// A box that only the navigation build sees.
inline Entity& AddBox(World& w, const char* name, Vec3 center, Vec3 size) {
  return fixtures::AddBox(w, name, center, size, fixtures::Seen::ByNavigation);
}

// A 20 x 20 floor whose top is at y = 0.
inline Entity& AddFloor(World& w) { return fixtures::AddFloor(w, fixtures::kNavFloor); }

using fixtures::NavArena;
using fixtures::Surface;
inline bool Build(World& w) { return fixtures::BuildNav(w); }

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

// A square of rooms x rooms rooms, `size` across, with walls 0.3 thick and doorways
// `door` wide in the middle of every inner wall. Room (i, j) is centred on RoomCenter.
inline Vec3 RoomCenter(int rooms, float size, int i, int j) {
  const float half = rooms * size * 0.5f;
  return Vec3(-half + (i + 0.5f) * size, 0.f, -half + (j + 0.5f) * size);
}
inline void AddRooms(World& w, int rooms, float size, float door) {
  const float half = rooms * size * 0.5f, t = 0.3f, h = 2.5f;
  for (int i = 0; i < rooms; ++i)
    for (int j = 0; j < rooms; ++j)
      AddBox(w, "floor", RoomCenter(rooms, size, i, j) - Vec3(0.f, 0.1f, 0.f),
             Vec3(size, 0.2f, size));
  for (int k = 0; k <= rooms; ++k)
    for (int i = 0; i < rooms; ++i) {
      const float line = -half + k * size, mid = -half + (i + 0.5f) * size;
      const bool inner = k > 0 && k < rooms;
      const float side = inner ? (size - door) * 0.5f : size;
      for (int s = inner ? -1 : 0; s <= (inner ? 1 : 0); s += 2) {
        const float off = inner ? s * (door + side) * 0.5f : 0.f;
        AddBox(w, "wall", Vec3(mid + off, h * 0.5f, line), Vec3(side, h, t));
        AddBox(w, "wall", Vec3(line, h * 0.5f, mid + off), Vec3(t, h, side));
        if (!inner) break;
      }
    }
}

using fixtures::Flat;

}  // namespace navtest
