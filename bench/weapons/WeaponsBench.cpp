// One shotgun volley, ten rays of 50 units, into a row of real zombies in the first level
// with the player scene: the rays, the hit zones' damage and the knock of the bodies. The
// zombies' health is topped up outside the timing, so every volley hits living enemies.
#include <benchmark/benchmark.h>

#include <vector>

#include "content/EnemyTemplates.h"
#include "content/GameScenes.h"
#include "enemies/Enemy.h"
#include "platform/core/TestWorld.h"
#include "platform/core/World.h"
#include "player/FPS_Player_Controller.h"

using namespace platform;

namespace {

void BM_ShotgunVolley(benchmark::State& state) {
  TestWorld tw;
  World& w = tw.world;
  w.Logger().SetEcho(false);
  content::RegisterGameScenes(w.Builds());
  w.LoadSingleNow(content::kFirstLevel);
  tw.RunFrames(120);  // the level brings in the player scene a second in
  auto* fps = w.FindFirst<game::FPS_Player_Controller>();
  if (!fps || !fps->HeadCamera) {
    state.SkipWithError("no player");
    return;
  }
  // A row of zombies three units ahead of the eye, across the volley's square.
  const Vec3 eye = fps->HeadCamera->Position();
  const Vec3 ahead = Vec3(fps->entity().Forward().x, 0.f, fps->entity().Forward().z);
  std::vector<game::Enemy*> row;
  for (int i = -1; i <= 1; ++i) {
    Entity& z = w.Spawn(content::ZombieTemplate(), eye + ahead * 3.f + fps->entity().Right() * (0.45f * static_cast<float>(i)) -
                                                      Vec3(0.f, eye.y, 0.f),
                        fps->entity().Rotation() * AngleAxis(180.f, kUp));
    row.push_back(z.Get<game::Enemy>());
  }
  tw.RunFrames(3);
  for (game::Enemy* e : row)
    if (e) e->currentHealth = 1000000;
  double damage = 0.0;
  for (auto _ : state) {
    fps->Shotgun();
    state.PauseTiming();
    for (game::Enemy* e : row)
      if (e) {
        damage += 1000000 - e->currentHealth;
        e->currentHealth = 1000000;
      }
    state.ResumeTiming();
  }
  // Damage dealt per volley: shows the rays met the zombies.
  state.counters["damage"] = benchmark::Counter(damage / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_ShotgunVolley)->Unit(benchmark::kMicrosecond);

}  // namespace
