// A grenade's blast in the middle of 50 of the game's zombies standing close together.
// Blast: the explosion call alone (effect copy, sphere overlap, every hit zone and gib part
// found). Aftermath: the blast and the two frames after it, in which the dead enemies run
// their Dead step, drop loot and go. Damage 1 wounds every zombie; 50 kills them.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "content/EnemyTemplates.h"
#include "content/LayerMatrix.h"
#include "content/ProjectileTemplates.h"
#include "enemies/Enemy.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "player/Projectile.h"

using namespace platform;

namespace {

constexpr float kDt = 1.f / 60.f;
constexpr int kCrowd = 50;
constexpr int kRow = 8;
constexpr float kSpacing = 0.9f;  // the crowd spans about 6 x 6 units around the blast
const Vec3 kBlastAt(0.f, 2.4f, 0.f);  // just over their heads, so no zone sets it off early

struct Crowd {
  std::unique_ptr<World> world;
  Ref<game::Projectile> grenade;
  std::vector<Ref<game::Enemy>> enemies;
};

Crowd MakeCrowd(int damage) {
  WorldOptions wo;
  wo.seed = 1;
  wo.logToStderr = false;
  Crowd c;
  c.world = std::make_unique<World>(wo);
  World& w = *c.world;
  content::SetGameLayerMatrix(w);
  Entity& floor = w.CreateEntity("Floor");
  floor.SetPosition(Vec3(0.f, -0.5f, 0.f));
  floor.Add<BoxCollider>(Vec3(60.f, 1.f, 60.f));
  const float half = static_cast<float>(kRow - 1) * kSpacing * 0.5f;
  for (int i = 0; i < kCrowd; ++i) {
    const Vec3 at(static_cast<float>(i % kRow) * kSpacing - half, 0.f, static_cast<float>(i / kRow) * kSpacing - half);
    c.enemies.emplace_back(w.Spawn(content::ZombieTemplate(), at, Quat(1.f, 0.f, 0.f, 0.f)).Get<game::Enemy>());
  }
  for (int i = 0; i < 3; ++i) w.Frame(kDt);
  Entity& g = w.Spawn(content::GrenadeTemplate(), kBlastAt, Quat(1.f, 0.f, 0.f, 0.f));
  g.Get<RigidBody>()->SetUseGravity(false);
  c.grenade = Ref<game::Projectile>(g.Get<game::Projectile>());
  c.grenade->ForceMultiplier = 0.f;
  c.grenade->DamageAmount = damage;
  w.Frame(kDt);
  return c;
}

// How many of the crowd the blast reached: a check that the numbers measure a real blast.
int Struck(const std::vector<Ref<game::Enemy>>& crowd) {
  int n = 0;
  for (const auto& e : crowd) n += e && e->currentHealth < 100 ? 1 : 0;
  return n;
}

void BM_Blast(benchmark::State& state) {
  const int damage = static_cast<int>(state.range(0));
  int struck = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Crowd c = MakeCrowd(damage);
    if (!c.grenade || c.grenade->spent) {
      state.SkipWithError("the grenade went off before the blast");
      break;
    }
    state.ResumeTiming();
    c.grenade->DisableThis();
    state.PauseTiming();
    struck = Struck(c.enemies);
    c.world.reset();
    state.ResumeTiming();
  }
  state.counters["enemies_struck"] = struck;
}
BENCHMARK(BM_Blast)->Arg(1)->Arg(50)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_BlastAndAftermath(benchmark::State& state) {
  const int damage = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Crowd c = MakeCrowd(damage);
    if (!c.grenade || c.grenade->spent) {
      state.SkipWithError("the grenade went off before the blast");
      break;
    }
    state.ResumeTiming();
    c.grenade->DisableThis();
    c.world->Frame(kDt);
    c.world->Frame(kDt);
    state.PauseTiming();
    c.world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BlastAndAftermath)->Arg(1)->Arg(50)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
