// The Dead step: what it does in which order, that it runs once, and what it leaves behind.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/enemies/EnemyScene.h"

using namespace enemytest;

TEST(DeadStep, StopsCountsTheKillAndRemovesTheWholeEnemyAtTheEndOfTheFrame) {
  TestWorld tw(31);
  World& w = tw.world;
  AddFloor(w);
  BuildNav(w);
  MinimalEnemy m = AddEnemy(w, "Z", Vec3(0.f));
  m.enemy->prefabs = {Template("Lantern", [](Entity& root) { root.world().CreateEntity("Flame", &root); })};
  tw.RunFrame();
  // The player arrives after the start step and is never noticed: the Dead step has to
  // look it up itself.
  RecordingPlayer& player = AddPlayer(w, Vec3(0.f, 0.f, 7.f));
  tw.RunFrames(2);
  Enemy& e = *m.enemy;
  ASSERT_FALSE(e.playerController);

  const Ref<Entity> root(*m.root), skin(*m.skin);
  const Ref<Entity> detector(m.root->FindChild("Detector"));
  const Ref<Entity> extra(m.root->FindChild("Lantern"));
  ASSERT_TRUE(detector);
  ASSERT_TRUE(extra);
  Entity* holder = w.FindByName("Z_PatrolPoints");
  ASSERT_NE(holder, nullptr);
  const Ref<Entity> holderRef(holder);
  const size_t points = holder->ChildCount();
  ASSERT_GT(points, 0u);

  // Moving, as a killing hit may find it.
  e.thisAgent->SetStopped(false);
  m.animator->SetFloat("Speed", 0.8f);
  const Quat before = m.root->Rotation();
  e.currentZombieState = State::Dead;

  struct Seen {
    bool alive, stopped, detected, knowsPlayer;
    float speed;
    Quat rotation;
  };
  std::vector<Seen> atKill;
  player.onKill = [&] {
    atKill.push_back({e.isAlive, e.thisAgent->IsStopped(), e.playerDetected, e.playerController == &player,
                      m.animator->GetFloat("Speed"), m.root->Rotation()});
  };
  bool stillThereLaterInTheFrame = false;
  player.onFrame = [&] { stillThereLaterInTheFrame = root && root->IsPendingDestroy() && !e.isAlive; };

  tw.RunFrame();
  ASSERT_EQ(atKill.size(), 1u);
  const Seen& s = atKill[0];
  EXPECT_TRUE(s.alive) << "isAlive is cleared after the kill is counted";
  EXPECT_TRUE(s.stopped);
  EXPECT_TRUE(s.detected);
  EXPECT_TRUE(s.knowsPlayer);
  EXPECT_FLOAT_EQ(s.speed, 0.f) << "at once, not damped";
  // Turned about its up axis by at most 45 degrees.
  const Vec3 f0 = before * kForward, f1 = s.rotation * kForward;
  EXPECT_NEAR(glm::length((s.rotation * kUp) - (before * kUp)), 0.f, 1e-4f);
  EXPECT_GE(glm::dot(f0, f1), std::cos(glm::radians(45.f)) - 1e-4f);
  EXPECT_TRUE(stillThereLaterInTheFrame) << "destroyed at the end of the frame, not at once";

  EXPECT_FALSE(root);
  EXPECT_FALSE(skin);
  EXPECT_FALSE(detector);
  EXPECT_FALSE(extra);
  ASSERT_TRUE(holderRef) << "the patrol points stay";
  EXPECT_EQ(holderRef->ChildCount(), points);
  EXPECT_TRUE(w.FindAll<Enemy>().empty());

  tw.RunSeconds(1.0);
  EXPECT_EQ(player.kills, 1) << "once";
}

TEST(DeadStep, DeadEnemyNoLongerAttacksOrGroans) {
  SfxGuard sfx;
  game::Options::SfxOn = true;
  TestWorld tw(32);
  World& w = tw.world;
  AddFloor(w);
  BuildNav(w);
  RecordingPlayer& player = AddPlayer(w, Vec3(0.f, 0.f, 3.f));
  MinimalEnemy m = AddEnemy(w, "Z", Vec3(0.f));
  tw.RunFrame();
  // An attack event between the killing hit and the Dead step still lands.
  m.enemy->currentZombieState = State::Dead;
  m.skin->SendMessage("AttackAnimationEvent");
  EXPECT_EQ(player.hits.size(), 1u);
  // After the step the enemy is gone; the player hears of it once.
  tw.RunSeconds(30.0);
  EXPECT_EQ(player.kills, 1);
  EXPECT_EQ(player.hits.size(), 1u);
  EXPECT_EQ(w.FindAll<SoundSource>().size(), 0u) << "the groan source went with the enemy";
}
