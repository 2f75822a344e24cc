// Pausing freezes an enemy's steps, agent and animation but not its groans; resuming
// lets a live enemy move on.
#include <gtest/gtest.h>

#include "tests/enemies/EnemyScene.h"

using namespace enemytest;

namespace {

// Sets up one enemy on a floor with a navigation mesh and runs a frame, so each test begins with
// an enemy that has had its first step. Every test gets a fresh scene. The reference w is bound to
// tw.world and therefore has to be declared after tw.
struct PauseScene : ::testing::Test {
  TestWorld tw{77};
  World& w = tw.world;
  MinimalEnemy m;
  void SetUp() override {
    AddFloor(w);
    BuildNav(w);
    m = AddEnemy(w, "Z", Vec3(0.f));
    tw.RunFrame();
  }
  Enemy& E() { return *m.enemy; }
};

// Counts the groans that start while the test runs frames.
struct GroanCounter {
  // Adds the full rise in voices, so a step from 1 to 3 counts as two groans. A fall only lowers
  // the base for the next frame.
  const SoundSource& source;
  int voices = 0;
  int started = 0;
  void Frame() {
    const int now = source.VoiceCount();
    if (now > voices) started += now - voices;
    voices = now;
  }
};

}  // namespace

TEST_F(PauseScene, PausedRestingEnemyStandsStillButGroans) {
  SfxGuard sfx;
  game::Options::SfxOn = true;
  tw.RunSeconds(0.5);
  ASSERT_EQ(E().currentZombieState, State::Idle);
  // A value above zero matters here: a pause that reset the timer would otherwise look the same as
  // one that froze it.
  const float rest = E().restTimer;
  ASSERT_GT(rest, 0.f);
  E().SetPause(true);
  EXPECT_TRUE(E().thisAgent->IsStopped());
  EXPECT_FLOAT_EQ(m.animator->speed, 0.f);

  GroanCounter groans{*E().thisAudioSource};
  // GroanTest bounds the delay at 10 seconds and the period at 15, so two groans fit in 25. The
  // delay is at least 1 second and only about half a second has passed, so both fall within the
  // pause.
  for (int i = 0; i < 60 * 26; ++i) {  // longer than the first delay and a period
    tw.RunFrame();
    groans.Frame();
  }
  EXPECT_EQ(E().currentZombieState, State::Idle);
  EXPECT_FLOAT_EQ(E().restTimer, rest) << "the rest timer stands still";
  EXPECT_GE(groans.started, 2) << "paused enemies groan on";

  E().SetPause(false);
  EXPECT_FLOAT_EQ(m.animator->speed, 1.f);
  EXPECT_FALSE(E().thisAgent->IsStopped());
  tw.RunFrame();
  EXPECT_GT(E().restTimer, rest) << "and the rest goes on from where it was";
}

TEST_F(PauseScene, PausedChaserStopsWhereItIsAndResumesTheChase) {
  RecordingPlayer& player = AddPlayer(w, Vec3(0.f, 0.f, 10.f));
  E().PlayerDetected();
  tw.RunSeconds(1.0);
  ASSERT_EQ(E().currentZombieState, State::Chasing);
  E().SetPause(true);
  tw.RunSeconds(0.5);  // braking
  const Vec3 held = m.root->Position();
  tw.RunSeconds(2.0);
  EXPECT_LT(Distance(m.root->Position(), held), 1e-3f) << "the agent stays stopped";
  EXPECT_TRUE(E().thisAgent->IsStopped());
  // The player moves while the enemy is held, so a chase step that still ran would send the agent
  // off towards the new place.
  player.entity().SetPosition(Vec3(-10.f, 0.f, 0.f));
  tw.RunSeconds(0.5);
  EXPECT_LT(Distance(m.root->Position(), held), 1e-3f) << "no chase step while paused";

  E().SetPause(false);
  tw.RunSeconds(1.0);
  EXPECT_GT(Distance(m.root->Position(), held), 0.5f);
  EXPECT_LT(Distance(m.root->Position(), player.entity().Position()),
            Distance(held, player.entity().Position()));
}

TEST_F(PauseScene, AttackCycleIsFrozenWhilePaused) {
  AddPlayer(w, Vec3(0.5f, 0.f, 0.f));
  E().PlayerDetected();
  tw.RunFrames(2);
  ASSERT_EQ(E().currentZombieState, State::Attacking);
  tw.RunFrames(20);
  const float attack = E().currentAttack;
  E().SetPause(true);
  // Hits of the real zombie come 0.66 seconds apart in TemplateTest, so a cycle that went on would
  // show clearly within 3 seconds.
  tw.RunSeconds(3.0);
  EXPECT_FLOAT_EQ(E().currentAttack, attack);
  EXPECT_FALSE(m.animator->GetBool("Attack"));
}

TEST_F(PauseScene, ResumingADeadEnemyLeavesItsAgentStopped) {
  E().SetPause(true);
  // Resuming starts the agent again only for an enemy that is alive, while the animator's speed
  // returns to 1 regardless.
  E().isAlive = false;
  E().SetPause(false);
  EXPECT_TRUE(E().thisAgent->IsStopped());
  EXPECT_FLOAT_EQ(m.animator->speed, 1.f) << "the animation runs again in every case";
}

TEST_F(PauseScene, DeathDuringThePauseIsHandledOnTheFirstFrameAfterResuming) {
  RecordingPlayer& player = AddPlayer(w, Vec3(0.f, 0.f, 6.f));
  E().PlayerDetected();
  E().SetPause(true);
  E().currentZombieState = State::Dead;  // as a killing hit leaves it
  tw.RunSeconds(1.0);
  EXPECT_EQ(player.kills, 0);
  // The state alone carries the death through the pause; isAlive stays true because the Dead step
  // has not run.
  EXPECT_TRUE(E().isAlive);
  // Taken while the root still exists, because m.root must not be followed after the frame that
  // removes it.
  const Ref<Entity> root(*m.root);
  E().SetPause(false);
  tw.RunFrame();
  EXPECT_EQ(player.kills, 1);
  EXPECT_FALSE(root) << "gone at the end of that frame";
}
