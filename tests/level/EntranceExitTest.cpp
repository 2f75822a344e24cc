// The level entrance and exit, with real triggers: colliders tagged "Player" walk in,
// the entrance fades, clicks and loads once; the exit tells the player at every entry.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "level/DungeonEntrance.h"
#include "level/DungeonExit.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/SoundSource.h"
#include "platform/audio/Synth.h"
#include "platform/core/TestWorld.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "tests/player/GameFixture.h"

using namespace platform;
using game::DungeonEntrance;
using game::DungeonExit;

namespace {

constexpr int kEntranceScene = 20;

// The fade overlay: "Darkness" with an animator that goes to "Faded" on "FadeOut".
Animator& Darkness(World& w) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddTrigger("FadeOut");
  controller->AddState("Clear", nullptr);
  controller->AddState("Faded", nullptr);
  controller->AddTransition("Clear", "Faded").OnTrigger("FadeOut");
  auto& animator = w.CreateEntity("Darkness").Add<Animator>();
  animator.controller = controller;
  return animator;
}

// Something that walks: a controller capsule standing at `at`, tagged as asked.
Entity& Walker(World& w, const std::string& tag, Vec3 at) {
  Entity& e = w.CreateEntity(tag + " Walker");
  e.SetTag(tag);
  e.SetPosition(at);
  auto& c = e.Add<CharacterController>();
  c.height = 2.f;
  c.radius = 0.4f;
  c.center = Vec3(0.f, 1.f, 0.f);
  return e;
}

// A trigger volume 2 x 2 x 2 standing on the origin, with the component on it.
template <class T>
T& Volume(World& w, const std::string& name) {
  Entity& e = w.CreateEntity(name);
  e.SetPosition({0.f, 1.f, 0.f});
  e.Add<BoxCollider>(Vec3(2.f)).SetTrigger(true);
  return e.Add<T>();
}

const Vec3 kInside{0.f, 0.f, 0.f};
const Vec3 kOutside{0.f, 0.f, -6.f};

// Every level this test can load records its build index when it is built.
struct Loads {
  std::vector<int> order;
  int Count(int index) const {
    int n = 0;
    for (int i : order) n += i == index;
    return n;
  }
};

void RegisterTargets(World& w, Loads& loads) {
  for (int index = 2; index <= 8; ++index)
    w.Builds().Add(index, "Target " + std::to_string(index), [&loads, index](World&) { loads.order.push_back(index); });
}

struct EntranceLevel {
  TestWorld tw;
  World& w = tw.world;
  Loads loads;
  DungeonEntrance* entrance = nullptr;
  SoundSource* source = nullptr;
  Animator* fade = nullptr;

  explicit EntranceLevel(int sceneToLoad, bool withDarkness = true, bool withClick = true) {
    RegisterTargets(w, loads);
    w.Builds().Add(kEntranceScene, "Entrance Level", [&](World& lw) {
      entrance = &Volume<DungeonEntrance>(lw, "Entrance");
      entrance->sceneToLoad = sceneToLoad;
      source = &entrance->entity().Add<SoundSource>();
      if (withClick) entrance->MenuClickEffect = synth::Tone(880.f, 0.5f);
      if (withDarkness) fade = &Darkness(lw);
    });
    w.LoadSingleNow(kEntranceScene);
    tw.RunFrame();
  }
  // Runs until just before and just after the load that `fired` began.
  void RunPastTheWait(double firedAt) {
    while (w.Now() + tw.frameTime < firedAt + 1.5 - 1e-6) tw.RunFrame();
  }
};

}  // namespace

TEST(DungeonEntrance, FadesClicksAndLoadsOnceHoweverManyPlayersWalkIn) {
  struct Case {
    const char* what;
    int players;       // walkers tagged "Player" that start inside together
    bool walkOutAndIn;  // the first walks out and in again before the load
  };
  const Case cases[] = {{"one player", 1, false}, {"three players at once", 3, false}, {"in, out, in", 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EntranceLevel level(4);
    std::vector<Entity*> walkers;
    for (int i = 0; i < c.players; ++i)
      walkers.push_back(&Walker(level.w, "Player", kOutside + Vec3(0.3f * static_cast<float>(i), 0.f, 0.f)));
    level.tw.RunFrames(3);
    EXPECT_FALSE(level.entrance->called) << "not from outside";
    for (Entity* e : walkers) e->SetPosition(e->Position() - kOutside + kInside);
    while (!level.entrance->called && level.w.Now() < 2.0) level.tw.RunFrame();
    ASSERT_TRUE(level.entrance->called);
    const double firedAt = level.w.Now();
    level.tw.RunFrame();  // the fade's animation step
    EXPECT_TRUE(level.entrance->FadeAnimation == level.fade);
    EXPECT_EQ(level.fade->CurrentState(), "Faded");
    EXPECT_EQ(level.source->VoiceCount(), 1);
    if (c.walkOutAndIn) {
      walkers[0]->SetPosition(kOutside);
      level.tw.RunFrames(3);
      walkers[0]->SetPosition(kInside);
      level.tw.RunFrames(3);
      EXPECT_EQ(level.source->VoiceCount(), 1) << "a second entry clicks again";
    }
    level.RunPastTheWait(firedAt);
    EXPECT_TRUE(level.loads.order.empty()) << "loaded before 1.5 s had passed";
    level.tw.RunFrames(2);
    EXPECT_EQ(level.loads.order, std::vector<int>{4});
    EXPECT_EQ(level.w.ActiveBuildIndex(), 4);
    EXPECT_EQ(level.w.SceneCount(), 1) << "loaded alone";
    level.tw.RunSeconds(3.0);
    EXPECT_EQ(level.loads.order.size(), 1u);
  }
}

TEST(DungeonEntrance, OnlyAPlayerFiresIt) {
  EntranceLevel level(2);
  Walker(level.w, "Enemy", kInside);
  Walker(level.w, "Untagged", kInside + Vec3(0.5f, 0.f, 0.f));
  level.tw.RunSeconds(3.0);
  EXPECT_FALSE(level.entrance->called);
  EXPECT_EQ(level.source->VoiceCount(), 0);
  EXPECT_EQ(level.fade->CurrentState(), "Clear");
  EXPECT_TRUE(level.loads.order.empty());
}

TEST(DungeonEntrance, WithoutTheOverlayOrTheClickTheLoadStillHappens) {
  struct Case {
    const char* what;
    bool darkness, click;
  };
  for (const Case c : {Case{"no overlay", false, true}, Case{"no click", true, false}, Case{"neither", false, false}}) {
    SCOPED_TRACE(c.what);
    EntranceLevel level(2, c.darkness, c.click);
    Walker(level.w, "Player", kInside);
    level.tw.RunFrames(3);
    ASSERT_TRUE(level.entrance->called);
    // The overlay goes with the entrance's level, so it is read before the load.
    if (c.darkness) {
      EXPECT_EQ(level.fade->CurrentState(), "Faded");
    }
    EXPECT_EQ(level.source->VoiceCount(), c.click ? 1 : 0);
    level.tw.RunSeconds(2.0);
    EXPECT_EQ(level.loads.order, std::vector<int>{2});
  }
}

TEST(DungeonEntrance, TargetZeroDrawsTheFourDungeonsEvenly) {
  // Every dungeon here holds a fresh entrance with a player standing in it, so each load
  // draws the next one.
  TestWorld tw(2024, 10.f);
  World& w = tw.world;
  std::vector<int> drawn;
  auto level = [&drawn](int index) {
    return [&drawn, index](World& lw) {
      drawn.push_back(index);
      Volume<DungeonEntrance>(lw, "Entrance").sceneToLoad = 0;
      Walker(lw, "Player", kInside);
    };
  };
  for (int index = 2; index <= 8; ++index) w.Builds().Add(index, "Level " + std::to_string(index), level(index));
  w.LoadSingleNow(2);
  drawn.clear();
  // The replay of the world's generator: the entrances make the only draws.
  Random replay(2024);
  constexpr int kDraws = 400;
  while (static_cast<int>(drawn.size()) < kDraws && w.Now() < 2.0 * kDraws) tw.RunFrame();
  ASSERT_EQ(static_cast<int>(drawn.size()), kDraws);
  std::map<int, int> count;
  for (size_t i = 0; i < drawn.size(); ++i) {
    ASSERT_EQ(drawn[i], replay.Int(3, 7)) << "draw " << i;
    ++count[drawn[i]];
  }
  ASSERT_EQ(count.size(), 4u) << "only 3, 4, 5 and 6";
  for (const auto& [index, n] : count) {
    SCOPED_TRACE(index);
    EXPECT_GE(index, 3);
    EXPECT_LE(index, 6);
    // 100 expected; the binomial spread is under 9.
    EXPECT_NEAR(n, kDraws / 4, 30);
  }
}

TEST(DungeonExit, EveryPlayerEntryLogsTheFindAfterThePlayersOwnLine) {
  gamefix::Player p;
  TestWorld tw;
  World& w = tw.world;
  gamefix::EmptyLevel(w);
  gamefix::Floor(w);
  Volume<DungeonExit>(w, "Exit");
  Walker(w, "Enemy", kInside + Vec3(0.5f, 0.f, 0.f));
  p = gamefix::MakePlayer(w);
  p.entity->SetPosition(kOutside);
  tw.RunFrames(5);
  EXPECT_FALSE(p.fps->foundExit);
  EXPECT_FALSE(tw.HasLine("Found Exit")) << "an enemy walked in";

  for (int entry = 1; entry <= 2; ++entry) {
    SCOPED_TRACE(entry);
    p.entity->SetPosition(kInside);
    tw.RunFrames(5);
    p.entity->SetPosition(kOutside);
    tw.RunFrames(5);
    EXPECT_TRUE(p.fps->foundExit);
    EXPECT_EQ(tw.CountLines("Set foundExit to TRUE"), entry);
    EXPECT_EQ(tw.CountLines("Found Exit"), entry);
  }
  std::vector<std::string> mine;
  for (const auto& line : tw.lines)
    if (line == "Set foundExit to TRUE" || line == "Found Exit") mine.push_back(line);
  EXPECT_EQ(mine, (std::vector<std::string>{"Set foundExit to TRUE", "Found Exit", "Set foundExit to TRUE",
                                            "Found Exit"}));
}
