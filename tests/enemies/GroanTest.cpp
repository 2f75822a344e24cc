// Groans: each enemy's own first delay and fixed period, the volume draw, and silence with
// sound effects off or once dead.
#include <gtest/gtest.h>

#include <set>

#include "tests/enemies/EnemyScene.h"

using namespace enemytest;

namespace {

// Groans turns a source's voice count into a list of groan starts. Frame has to run once after
// each world frame: a count above the previous sample is logged with the time and the source's
// volume at that moment, while a fall only lowers the base so that the next rise counts again. It
// keeps a bare pointer, so the world that owns the source must outlive it.
struct Groans {
  explicit Groans(const SoundSource* s) : source(s) {}
  const SoundSource* source;
  int voices = 0;
  std::vector<double> times;
  std::vector<float> volumes;
  void Frame(double now) {
    const int v = source->VoiceCount();
    if (v > voices) {
      times.push_back(now);
      volumes.push_back(source->Volume());
    }
    voices = v;
  }
};

}  // namespace

TEST(Groan, EachEnemyGroansAtItsOwnDelayAndFixedPeriod) {
  SfxGuard sfx;
  game::Options::SfxOn = true;
  constexpr uint32_t kSeed = 2024;
  constexpr int kEnemies = 4;
  TestWorld tw(kSeed);
  World& w = tw.world;
  AddFloor(w);
  BuildNav(w);
  std::vector<MinimalEnemy> enemies;
  for (int i = 0; i < kEnemies; ++i)
    enemies.push_back(AddEnemy(w, "Z" + std::to_string(i), Vec3(-6.f + 4.f * static_cast<float>(i), 0.f, 0.f)));
  // They start in creation order, each making all of its start draws in turn.
  Random replay(kSeed);
  std::vector<StartDraws> draws;
  for (int i = 0; i < kEnemies; ++i) draws.push_back(Replay(replay));

  tw.RunFrame();
  // The clock is read after the frame, so one frame time is taken off to get the moment the first
  // frame began, from which the drawn delay is measured.
  const double started = w.Now() - tw.frameTime;
  std::vector<Groans> heard;
  for (auto& m : enemies) heard.emplace_back(m.enemy->thisAudioSource.get());
  for (int frame = 0; frame < 60 * 50; ++frame) {
    tw.RunFrame();
    for (auto& h : heard) h.Frame(w.Now());
  }

  std::set<float> volumes;
  for (int i = 0; i < kEnemies; ++i) {
    SCOPED_TRACE("enemy " + std::to_string(i));
    // Both lists were filled in creation order, so index i pairs an enemy with its own draws.
    const Groans& h = heard[static_cast<size_t>(i)];
    const StartDraws& d = draws[static_cast<size_t>(i)];
    ASSERT_GE(d.firstGroan, 1.f);
    ASSERT_LE(d.firstGroan, 10.f);
    ASSERT_GE(d.groanPeriod, 10.f);
    ASSERT_LE(d.groanPeriod, 15.f);
    // The slowest draws allowed above, a delay of 10 and periods of 15, put the third groan at 40
    // seconds, within the 50 seconds that the loop covers at 60 frames a second.
    ASSERT_GE(h.times.size(), 3u);
    EXPECT_NEAR(h.times[0] - started, d.firstGroan, 2.5 * tw.frameTime);
    for (size_t k = 1; k < h.times.size(); ++k)
      EXPECT_NEAR(h.times[k] - h.times[k - 1], d.groanPeriod, 1.5 * tw.frameTime) << "groan " << k;
    for (float v : h.volumes) {
      EXPECT_GE(v, 0.7f);
      EXPECT_LE(v, 1.f);
      volumes.insert(v);
    }
  }
  EXPECT_GT(volumes.size(), 1u) << "the volume is drawn for every groan";
}

TEST(Groan, SilentWithSoundEffectsOffOrWhenNotAlive) {
  SfxGuard sfx;
  struct Case {
    const char* what;
    bool sfx;
    bool alive;
  };
  for (const Case c : {Case{"sound effects off", false, true}, Case{"not alive", true, false}}) {
    SCOPED_TRACE(c.what);
    game::Options::SfxOn = c.sfx;
    TestWorld tw(8);
    World& w = tw.world;
    AddFloor(w);
    BuildNav(w);
    MinimalEnemy m = AddEnemy(w, "Z", Vec3(0.f));
    m.enemy->isAlive = c.alive;
    tw.RunFrame();
    Groans h(m.enemy->thisAudioSource.get());
    // Thirty seconds outlast the longest first delay plus one longest period, 10 + 15 = 25, so
    // silence cannot come from stopping too early.
    for (int frame = 0; frame < 60 * 30; ++frame) {
      tw.RunFrame();
      h.Frame(w.Now());
    }
    EXPECT_TRUE(h.times.empty());
    if (c.alive) {
      // The repeating call goes on: switching the effects back on brings the groans back.
      game::Options::SfxOn = true;
      // Sixteen seconds exceed the longest period of 15, so at least one repeat falls in this
      // stretch wherever the cycle stood.
      for (int frame = 0; frame < 60 * 16; ++frame) {
        tw.RunFrame();
        h.Frame(w.Now());
      }
      EXPECT_GE(h.times.size(), 1u);
    }
  }
}
