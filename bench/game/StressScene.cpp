/*
 * Builds the stress scene and the timing helpers that the game benchmarks share. A caller makes a
 * world, registers the scenes with an enemy count and loads the grid; only that load runs
 * BuildStressGrid. The timing helper then steps frames until the player controller exists, lets
 * the world settle and records one sample per frame, from which the percentiles are taken.
 */
#include "bench/game/StressScene.h"

#include <algorithm>

#include <string>

#include "content/EnemyTemplates.h"
#include "content/GameScenes.h"
#include "content/Rooms.h"
#include "level/PlayerSpawn.h"
#include "platform/audio/AudioSystem.h"
#include "player/FPS_Player_Controller.h"

namespace bench {
using namespace platform;

// The fixed seed gives each run the same random sequence, and the null audio backend keeps sound
// devices out of the timing. No renderer is added here; a caller that wants draw lists gathered
// asks for that service itself.
std::unique_ptr<World> HeadlessWorld() {
  WorldOptions wo;
  wo.seed = 1;
  wo.logToStderr = false;
  auto world = std::make_unique<World>(wo);
  world->InstallService(std::make_unique<AudioSystem>(*world, AudioBackendKind::Null));
  return world;
}

void BuildStressGrid(World& w, int enemies) {
  content::LevelMaterials m;
  content::BuildDungeonBase(w, m);

  Entity& spawn = w.CreateEntity("Player Spawn");
  spawn.SetPosition({-3.f, 0.f, -3.f});
  spawn.SetRotation(Euler(0.f, 45.f, 0.f));
  spawn.Add<game::PlayerSpawn>();

  const float room = content::kRoomSize;
  for (int i = 0; i < kGridSide; ++i) {
    for (int j = 0; j < kGridSide; ++j) {
      // A door opens only towards a neighbour inside the grid, so both sides of a shared wall
      // agree. Room 0_0 gets east and north alone.
      content::RoomDoors doors;
      doors.west = i > 0;
      doors.east = i + 1 < kGridSide;
      doors.south = j > 0;
      doors.north = j + 1 < kGridSide;
      const std::string name = "Room " + std::to_string(i) + "_" + std::to_string(j);
      content::BuildRoom(w, name, Vec3(static_cast<float>(i) * room, 0.f, static_cast<float>(j) * room), doors, false,
                         m);
    }
  }

  // Enemies dealt out over the rooms in turn, on a 4 x 4 lattice of places in each room
  // (1.5 apart, clear of the walls and of the lamp's spot), zombies and skeletons by turns.
  constexpr int kRooms = kGridSide * kGridSide;
  // Must stay the product of the 4 columns and 4 rows that the offset below is worked out from.
  constexpr int kPlaces = 16;
  for (int k = 0; k < enemies; ++k) {
    // With 25 rooms, k = 30 gives room 5 (grid 1, 0), place 1 and layer 0: offset x -1.25, z
    // -3.75, named "Zombie 31". At k = 400 the first place of room 0 comes round again, moved 0.5
    // along z.
    const int r = k % kRooms;
    const int place = (k / kRooms) % kPlaces;
    const int layer = k / (kRooms * kPlaces);  // beyond 400 enemies: stack on the same places, slightly apart
    const Vec3 centre(static_cast<float>(r / kGridSide) * room, 0.f, static_cast<float>(r % kGridSide) * room);
    const Vec3 offset(-3.75f + 2.5f * static_cast<float>(place % 4), 0.f,
                      -3.75f + 2.5f * static_cast<float>(place / 4) + 0.5f * static_cast<float>(layer));
    const bool zombie = k % 2 == 0;
    Entity& e = w.Spawn(zombie ? content::ZombieTemplate() : content::SkeletonTemplate(), centre + offset, kIdentity);
    e.SetName((zombie ? "Zombie " : "Skeleton ") + std::to_string(k + 1));
  }
}

void RegisterStressScenes(World& world, int enemies) {
  world.Builds().Add(content::kPlayerScene, "PlayerScene", content::BuildPlayerScene);
  // The count is captured by value because the builder runs at load time, after this function has
  // returned.
  world.Builds().Add(kStressScene, "Stress Grid", [enemies](World& w) { BuildStressGrid(w, enemies); });
}

void RunUntilPlayerLoaded(World& world, float dt) {
  // Gives up after 600 frames without telling the caller, so a missing player does not hang the
  // benchmark.
  for (int i = 0; i < 600 && !world.FindFirst<game::FPS_Player_Controller>(); ++i) world.Frame(dt);
  world.Frame(dt);  // the player scene's own start steps
}

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

double Percentile(std::vector<double> samples, double p) {
  // samples must not be empty. The index is capped at the last element for p = 1; 300 samples give
  // index 150 for 0.5 and 270 for 0.9.
  const size_t k = std::min(samples.size() - 1, static_cast<size_t>(p * static_cast<double>(samples.size())));
  std::nth_element(samples.begin(), samples.begin() + static_cast<long>(k), samples.end());
  return samples[k];
}

void TimeFramesWithThePlayerIn(benchmark::State& state, World& world, float dt) {
  RunUntilPlayerLoaded(world, dt);
  // Unmeasured frames, so that the cost of the player's arrival stays out of the samples.
  for (int i = 0; i < 30; ++i) world.Frame(dt);
  std::vector<double> ms;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    world.Frame(dt);
    ms.push_back(Ms(t0, Clock::now()));
  }
  state.counters["median_ms"] = Percentile(ms, 0.5);
  state.counters["p90_ms"] = Percentile(ms, 0.9);
}

}  // namespace bench
