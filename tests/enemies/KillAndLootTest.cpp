// The spike's kill, the loot draw, and what the Dead step leaves of a killed enemy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "content/EnemyLoot.h"
#include "level/GameLayers.h"
#include "platform/physics/RagdollJoint.h"
#include "platform/render/ParticleEffect.h"
#include "tests/enemies/DamageScene.h"

using namespace enemytest;

// Kill acts in two stages. The call itself sets the state, switches off the root collider and the
// animator and turns the bone bodies dynamic; the kill count and the removal come only with the
// Dead step of a later unpaused frame. The test checks the first stage at once, then uses the
// pause to watch the ragdoll before letting the second stage run.
TEST(Kill, RagdollWithDeadEyesOnTheCorpseLayerThatLiesOnTheFloor) {
  TestWorld tw(21);
  World& w = tw.world;
  AddFloor(w);
  BuildNav(w);
  RecordingPlayer& player = AddPlayer(w, Vec3(0.f, 0.f, 20.f));
  RealZombie z = SpawnZombie(tw);
  Enemy& e = *z.enemy;
  ASSERT_TRUE(e.ZombieNoEyes);
  tw.RunSeconds(0.5);  // let the animation move the zones
  const int rootLayer = z.root->Layer();
  // An odd value above zero shows that Kill leaves health alone: death is told by the state, not
  // by the health having run out.
  e.currentHealth = 70;

  e.Kill();
  EXPECT_EQ(e.currentZombieState, State::Dead);
  EXPECT_FALSE(z.root->Get<Collider>()->Enabled());
  EXPECT_FALSE(e.thisAnimator->Enabled());
  EXPECT_EQ(e.currentHealth, 70);
  EXPECT_EQ(z.root->Layer(), rootLayer) << "the root keeps its layer";
  EXPECT_TRUE(e.zombies[0]->material == e.ZombieNoEyes);
  for (auto& body : e.rigidBodies) {
    SCOPED_TRACE(body->entity().Name());
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(body->UseGravity());
    EXPECT_EQ(body->GetCollisionDetection(), CollisionDetection::ContinuousDynamic);
    // The animation has been moving these bodies for half a second, yet none of that motion may
    // carry over, so the ragdoll starts from rest.
    EXPECT_LT(glm::length(body->Velocity()), 1e-4f);
    EXPECT_EQ(body->entity().Layer(), LayerIndex(game::Layer::Corpse));
  }

  // Held by the pause, the body falls and lies on the floor, its joints holding it together.
  std::map<std::string, float> reach;  // joint length to the parent bone
  // Lengths are taken before any physics step has moved the loose bones. A bone whose parent has
  // no rigid body gets no entry.
  for (auto& body : e.rigidBodies)
    if (Entity* p = body->entity().Parent(); p && p->Get<RigidBody>())
      reach[body->entity().Name()] = Distance(body->entity().Position(), p->Position());
  // Without the pause the next frame would run the Dead step and remove the enemy, leaving no body
  // to look at. Physics goes on while the enemy is paused.
  e.SetPause(true);
  tw.RunSeconds(3.0);
  for (auto& body : e.rigidBodies) {
    const Entity& bone = body->entity();
    SCOPED_TRACE(bone.Name());
    const Vec3 p = bone.Position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_GT(p.y, -0.05f) << "not through the floor";
    EXPECT_LT(p.y, 0.6f) << "down on the floor";
    EXPECT_LT(glm::length(body->Velocity()), 0.3f) << "at rest";
    // The count is asked first because indexing the map would insert a length of 0 for a bone
    // without an entry.
    if (reach.count(bone.Name())) {
      EXPECT_NEAR(Distance(p, bone.Parent()->Position()), reach[bone.Name()], 0.1f);
    }
  }
  EXPECT_EQ(player.kills, 0) << "paused: no Dead step yet";
  e.SetPause(false);
  tw.RunFrame();
  EXPECT_EQ(player.kills, 1);
  EXPECT_TRUE(w.FindAll<Enemy>().empty());
}

TEST(Kill, WithoutDeadEyesMaterialKeepsTheSkin) {
  TestWorld tw(22);
  MinimalEnemy m = AddZonedEnemy(tw.world, {"Spine1"});
  tw.RunFrames(2);
  auto skin = std::make_shared<Material>("Skin");
  m.enemy->zombies[0]->material = skin;
  m.enemy->Kill();
  EXPECT_TRUE(m.enemy->zombies[0]->material == skin);
  EXPECT_EQ(m.enemy->currentZombieState, State::Dead);
}

namespace {
// An enemy that is never started, so that only DropLoot draws from the world's numbers.
struct LootBench {
  TestWorld tw;
  Enemy* enemy;
  explicit LootBench(uint32_t seed) : tw(seed) {
    Entity& root = tw.world.CreateEntity("Z");
    // A root away from the origin and turned by 30 degrees separates a drop that follows the
    // enemy's pose from one at a default pose. Loot is expected at (2, 1, 3), one unit above the
    // root, facing the same way.
    root.SetPose(Vec3(2.f, 0.f, 3.f), AngleAxis(30.f, kUp));
    enemy = &root.Add<Enemy>();
  }
  // Finds what one DropLoot call made by comparing the tagged entities before and after it, so
  // loot from earlier calls may still lie around. Only templates tagged Loot are seen, and the
  // result keeps the order of FindAllByTag, on which the checks of got[0] as the first coin
  // depend.
  std::vector<Entity*> Drop() {
    std::vector<Entity*> before = tw.world.FindAllByTag("Loot");
    enemy->DropLoot();
    std::vector<Entity*> out;
    for (Entity* e : tw.world.FindAllByTag("Loot"))
      if (std::find(before.begin(), before.end(), e) == before.end()) out.push_back(e);
    return out;
  }
};
}  // namespace

TEST(Loot, DrawDecidesKindAndGoldGivesTwoToElevenCoins) {
  LootBench bench(23);
  Enemy& e = *bench.enemy;
  e.Gold = {Marker("Gold0", "Loot"), Marker("Gold1", "Loot"), Marker("Gold2", "Loot"), Marker("Gold3", "Loot")};
  e.Health = {Marker("Health0", "Loot"), Marker("Health1", "Loot")};
  e.Ammo = {Marker("Ammo0", "Loot")};
  std::map<std::string, int> kinds;
  std::map<size_t, int> goldCounts;
  const int drops = 4000;
  for (int i = 0; i < drops; ++i) {
    // The first draw of DropLoot is the kind.
    Random peek = bench.tw.world.Rand();
    // peek is a copy of the world's generator, so drawing from it does not advance the original
    // and DropLoot draws the same number next. The range gives 0 to 4: 1 is health, 2 ammo, 3
    // nothing, and both 0 and 4 are gold.
    const int r = peek.Int(0, 5);
    const auto got = bench.Drop();
    for (Entity* g : got) {
      EXPECT_EQ(g->Parent(), nullptr);
      EXPECT_LT(Distance(g->Position(), Vec3(2.f, 1.f, 3.f)), 1e-5f);
      EXPECT_LT(glm::length(g->Forward() - e.entity().Forward()), 1e-5f);
    }
    switch (r) {
      case 3: EXPECT_TRUE(got.empty()); kinds["nothing"]++; break;
      case 1:
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0]->Name().rfind("Health", 0), 0u);
        kinds["health"]++;
        break;
      case 2:
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0]->Name(), "Ammo0");
        kinds["ammo"]++;
        break;
      default:
        // One coin comes first and the loop adds 1 to 10 more, hence 2 to 11. The first may be any
        // Gold entry, so only its prefix is compared.
        ASSERT_GE(got.size(), 2u);
        ASSERT_LE(got.size(), 11u);
        EXPECT_EQ(got[0]->Name().rfind("Gold", 0), 0u);
        for (size_t k = 1; k < got.size(); ++k) EXPECT_EQ(got[k]->Name(), "Gold2") << "the loop repeats Gold[2]";
        goldCounts[got.size()]++;
        kinds["gold"]++;
    }
    for (Entity* g : got) bench.tw.world.Destroy(*g);
    bench.tw.RunFrame();
  }
  // Two in five gold, one each of the rest.
  EXPECT_NEAR(kinds["gold"] / double(drops), 0.4, 0.03);
  for (const char* k : {"health", "ammo", "nothing"}) EXPECT_NEAR(kinds[k] / double(drops), 0.2, 0.03) << k;
  // The loop makes 1 to 10 coins, 3.66 on average, so a gold drop gives 4.66.
  double sum = 0;
  int n = 0;
  for (auto [count, times] : goldCounts) {
    sum += static_cast<double>(count) * times;
    n += times;
  }
  // An even spread over 1 to 10 would average 5.5. The figure 3.66 is what a loop gives whose
  // limit is drawn anew from 1 to 10 before each coin: 1 + 0.9 + 0.72 + 0.504 and so on. The first
  // coin makes it 4.66.
  EXPECT_NEAR(sum / n, 4.66, 0.2);
  EXPECT_GT(goldCounts[2], 0);
  // The map is sorted, so its last key is the largest drop. Nine or more coins come in about 1.8
  // percent of gold drops, some 29 of the roughly 1600 here.
  EXPECT_GT(goldCounts.rbegin()->first, 8u);
}

TEST(Loot, ShortOrEmptyArraysGiveWhatTheyHave) {
  struct Case {
    const char* label;
    size_t gold, health, ammo;
  };
  for (const Case c : {Case{"all empty", 0, 0, 0}, Case{"two gold", 2, 0, 1}, Case{"no ammo", 3, 1, 0}}) {
    SCOPED_TRACE(c.label);
    LootBench bench(24);
    Enemy& e = *bench.enemy;
    for (size_t i = 0; i < c.gold; ++i) e.Gold.push_back(Marker("Gold" + std::to_string(i), "Loot"));
    for (size_t i = 0; i < c.health; ++i) e.Health.push_back(Marker("Health", "Loot"));
    for (size_t i = 0; i < c.ammo; ++i) e.Ammo.push_back(Marker("Ammo", "Loot"));
    for (int i = 0; i < 300; ++i) {
      Random peek = bench.tw.world.Rand();
      const int r = peek.Int(0, 5);
      // Nothing is destroyed between draws in this test, so the count is right only because Drop
      // leaves out loot that was there before.
      const size_t got = bench.Drop().size();
      const bool gold = r == 0 || r == 4;
      size_t expected = 0;
      // The loop needs Gold[2], so one or two entries yield just the first coin: with two, a draw
      // of 4 gives 1. From three entries on the count is random, so it is taken as it comes and
      // bounded from below further down.
      if (gold) expected = c.gold == 0 ? 0 : (c.gold < 3 ? 1 : got);
      if (r == 1) expected = c.health ? 1 : 0;
      if (r == 2) expected = c.ammo ? 1 : 0;
      EXPECT_EQ(got, expected) << "draw " << r;
      if (gold && c.gold >= 3) {
        EXPECT_GE(got, 2u);
      }
    }
  }
}

TEST(DeadStepLoot, KilledZombieDropsTheGamesLootAndLeavesItsBurst) {
  // Seeds until both a gib death with gold and one with nothing have been seen.
  bool sawGold = false, sawNothing = false;
  for (uint32_t seed = 40; seed < 80 && !(sawGold && sawNothing); ++seed) {
    SCOPED_TRACE(seed);
    TestWorld tw(seed);
    World& w = tw.world;
    AddFloor(w);
    BuildNav(w);
    RecordingPlayer& player = AddPlayer(w, Vec3(0.f, 0.f, 20.f));
    RealZombie z = SpawnZombie(tw, Vec3(1.f, 0.f, 1.f));
    Enemy& e = *z.enemy;
    // Set by hand so that every seed gives a gib death, whatever its own gib draw was.
    e.gibs = true;
    // The Ref turns false once its entity is gone, so it can be tested after the frame where a
    // plain pointer would dangle.
    const Ref<Entity> arm(z.Zone("LeftArm")->entity());
    z.Zone("LeftArm")->TakeDamage(10.f, false);  // an arm off first: a pivot and a gush
    ASSERT_NE(w.FindByName("ArmBloodGush"), nullptr);
    z.Zone("Spine1")->TakeDamage(100.f, false);
    tw.RunFrame();  // the bones go, then the Dead step runs and the enemy goes
    EXPECT_FALSE(arm);
    EXPECT_EQ(player.kills, 1);
    EXPECT_TRUE(w.FindAll<Enemy>().empty());
    EXPECT_EQ(w.FindByName("Blood Pivot"), nullptr);
    EXPECT_EQ(w.FindByName("ArmBloodGush"), nullptr) << "the gush went with the enemy";
    // Unlike the pivot and the gush, the burst must outlive the enemy, since it is seen after the
    // removal and ends by itself later.
    EXPECT_NE(w.FindByName("BloodExplosion"), nullptr);

    const auto loot = w.FindAllByTag("Pickup");
    size_t gold = 0;
    for (Entity* l : loot) {
      EXPECT_EQ(l->Parent(), nullptr);
      // Each matching template adds one, so the comparison with loot.size() needs every gold
      // template to have a name of its own.
      for (const Template& t : content::GoldLoot()) gold += l->Name() == t.Name();
    }
    if (gold > 0) {
      sawGold = true;
      EXPECT_GE(gold, 2u);
      EXPECT_EQ(gold, loot.size());
    }
    if (loot.empty()) sawNothing = true;
    // The effects end themselves.
    tw.RunSeconds(6.0);
    EXPECT_EQ(w.FindByName("BloodExplosion"), nullptr);
    EXPECT_TRUE(w.FindAll<ParticleEffect>().empty());
  }
  EXPECT_TRUE(sawGold);
  EXPECT_TRUE(sawNothing);
}

TEST(LootTemplates, EveryPickupComesToRestOnTheFloor) {
  std::vector<Template> all;
  for (const auto* list : {&content::GoldLoot(), &content::HealthLoot(), &content::AmmoLoot()})
    all.insert(all.end(), list->begin(), list->end());
  // The gold loop repeats Gold[2], so a shorter list would never give more than one coin.
  ASSERT_GE(content::GoldLoot().size(), 3u);
  for (const Template& t : all) {
    SCOPED_TRACE(t.Name());
    TestWorld tw(25);
    World& w = tw.world;
    AddFloor(w);
    // One unit up is the height above the enemy's root at which DropLoot places its loot, so the
    // pickup falls as far as in play.
    Entity& copy = w.Spawn(t, Vec3(0.f, 1.f, 0.f), AngleAxis(40.f, kUp));
    EXPECT_EQ(copy.Tag(), "Pickup");
    EXPECT_NE(copy.GetInChildren<MeshRenderer>(), nullptr) << "visible";
    tw.RunSeconds(3.0);
    EXPECT_GT(copy.Position().y, -0.02f);
    EXPECT_LT(copy.Position().y, 0.1f);
    ASSERT_NE(copy.Get<RigidBody>(), nullptr);
    EXPECT_LT(glm::length(copy.Get<RigidBody>()->Velocity()), 0.05f);
  }
}
