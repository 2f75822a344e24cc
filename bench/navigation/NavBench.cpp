// Navigation costs: building the mesh of a 5 x 5 grid of rooms (floors, walls with
// doorways), and a frame of 100 or 300 agents chasing one moving target through it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/World.h"
#include "platform/geometry/Mesh.h"
#include "platform/geometry/MeshRenderer.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavSurface.h"

using namespace platform;

namespace {

constexpr int kRooms = 5;
constexpr float kRoom = 8.f;     // floor size of a room
constexpr float kWall = 0.3f;    // wall thickness
constexpr float kDoor = 1.6f;    // doorway width
constexpr float kHeight = 2.5f;  // wall height

void AddBox(World& w, Vec3 center, Vec3 size) {
  Entity& e = w.CreateEntity("box");
  e.SetPosition(center);
  e.Add<MeshRenderer>(Mesh::Box(size), nullptr);
}

// A wall along X (alongX) or Z through `center`, `length` long, with a doorway in the
// middle when asked.
void AddWall(World& w, Vec3 center, float length, bool alongX, bool doorway) {
  auto piece = [&](float offset, float len) {
    const Vec3 along = alongX ? kRight : kForward;
    const Vec3 size = alongX ? Vec3(len, kHeight, kWall) : Vec3(kWall, kHeight, len);
    AddBox(w, center + along * offset + Vec3(0.f, kHeight * 0.5f, 0.f), size);
  };
  if (!doorway) {
    piece(0.f, length);
    return;
  }
  const float side = (length - kDoor) * 0.5f;
  piece(-(kDoor + side) * 0.5f, side);
  piece((kDoor + side) * 0.5f, side);
}

// Rooms centred on a grid; doorways in every inner wall, outer walls closed.
void BuildDungeon(World& w) {
  const float half = kRooms * kRoom * 0.5f;
  for (int i = 0; i < kRooms; ++i)
    for (int j = 0; j < kRooms; ++j) {
      const Vec3 c(-half + (i + 0.5f) * kRoom, 0.f, -half + (j + 0.5f) * kRoom);
      AddBox(w, c - Vec3(0.f, 0.1f, 0.f), Vec3(kRoom, 0.2f, kRoom));
    }
  for (int k = 0; k <= kRooms; ++k)
    for (int i = 0; i < kRooms; ++i) {
      const bool inner = k > 0 && k < kRooms;
      const float line = -half + k * kRoom;
      const float mid = -half + (i + 0.5f) * kRoom;
      AddWall(w, Vec3(mid, 0.f, line), kRoom, true, inner);
      AddWall(w, Vec3(line, 0.f, mid), kRoom, false, inner);
    }
}

void BM_BuildMeshFor5x5Rooms(benchmark::State& state) {
  World w(WorldOptions{1, false});
  BuildDungeon(w);
  NavSurface& surface = w.CreateEntity("surface").Add<NavSurface>();
  for (auto _ : state) {
    if (!surface.Build()) state.SkipWithError("the build failed");
  }
  state.counters["polygons"] = w.Service<NavMesh>().PolygonCount();
}
BENCHMARK(BM_BuildMeshFor5x5Rooms)->Unit(benchmark::kMillisecond);

// The same build at other cell sizes (centimetres); `crossings` counts the inner doorways
// that a path goes through, 40 when every one is open.
void BM_BuildMeshFor5x5RoomsAtCellSize(benchmark::State& state) {
  World w(WorldOptions{1, false});
  BuildDungeon(w);
  NavSurface& surface = w.CreateEntity("surface").Add<NavSurface>();
  surface.settings.cellSize = static_cast<float>(state.range(0)) * 0.01f;
  for (auto _ : state) {
    if (!surface.Build()) state.SkipWithError("the build failed");
  }
  NavMesh& nav = w.Service<NavMesh>();
  const float half = kRooms * kRoom * 0.5f;
  int open = 0;
  std::vector<Vec3> corners;
  for (int i = 0; i < kRooms; ++i)
    for (int j = 0; j < kRooms; ++j) {
      const Vec3 c(-half + (i + 0.5f) * kRoom, 0.f, -half + (j + 0.5f) * kRoom);
      // A path of at most one room and a bit goes through the doorway, not around.
      if (i + 1 < kRooms && nav.FindPath(c, c + Vec3(kRoom, 0.f, 0.f), corners) && corners.size() <= 4) ++open;
      if (j + 1 < kRooms && nav.FindPath(c, c + Vec3(0.f, 0.f, kRoom), corners) && corners.size() <= 4) ++open;
    }
  state.counters["polygons"] = nav.PolygonCount();
  state.counters["crossings"] = open;
}
BENCHMARK(BM_BuildMeshFor5x5RoomsAtCellSize)->Arg(10)->Arg(15)->Arg(20)->Arg(25)->Unit(benchmark::kMillisecond);

void BM_FrameOfAgentsChasingOneTarget(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  World w(WorldOptions{1, false});
  BuildDungeon(w);
  w.CreateEntity("surface").Add<NavSurface>().Build();
  std::vector<NavAgent*> agents;
  const float half = kRooms * kRoom * 0.5f;
  for (int n = 0; n < count; ++n) {
    // Spread over every room, a few per room on a small lattice.
    const int room = n % (kRooms * kRooms), slot = n / (kRooms * kRooms);
    const Vec3 c(-half + (room % kRooms + 0.5f) * kRoom, 0.f,
                 -half + (room / kRooms + 0.5f) * kRoom);
    Entity& e = w.CreateEntity("enemy");
    e.SetPosition(c + Vec3(-3.f + (slot % 6) * 1.2f, 0.5f, -3.f + (slot / 6) * 1.2f));
    NavAgent& a = e.Add<NavAgent>();
    a.radius = 0.3f;
    a.speed = 1.f;
    a.angularSpeed = 50.f;
    agents.push_back(&a);
  }
  double t = 0.0;
  auto frame = [&] {
    t += 1.0 / 60.0;
    const Vec3 target(3.f * std::cos(t * 0.3), 0.f, 3.f * std::sin(t * 0.3));
    for (NavAgent* a : agents) a->SetDestination(target);
    w.Frame(1.f / 60.f);
  };
  for (int i = 0; i < 60; ++i) frame();  // paths found, crowd under way
  for (auto _ : state) frame();
  state.counters["onMesh"] = w.Service<NavMesh>().CrowdSize();
}
BENCHMARK(BM_FrameOfAgentsChasingOneTarget)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
