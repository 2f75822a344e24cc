// The menu camera's look target: where it starts, where it moves every five seconds for
// each arrangement of the menu's enemies, and the timer that drops the time past the period.
#include <gtest/gtest.h>

#include <vector>

#include "enemies/Enemy.h"
#include "menus/MainMenuCamera.h"
#include "platform/core/TestWorld.h"
#include "platform/render/CameraRig.h"
#include "tests/common/Fixtures.h"

using namespace platform;
using game::Enemy;
using game::MainMenuCamera;

namespace {

struct Menu {
  TestWorld tw;
  World& w = tw.world;
  Entity* rig = nullptr;
  MainMenuCamera* camera = nullptr;
  std::vector<Entity*> enemies;

  // Enemies that stand still: their own steps are off, but they are active objects.
  explicit Menu(const std::vector<Vec3>& at) {
    fixtures::EmptyLevel(w);
    for (Vec3 p : at) {
      Entity& e = w.CreateEntity("Menu Zombie");
      e.SetPosition(p);
      e.Add<Enemy>().SetEnabled(false);
      enemies.push_back(&e);
    }
    rig = &w.CreateEntity("Rig");
    rig->SetPosition({2.f, 1.f, -3.f});
    rig->SetRotation(Euler(0.f, 90.f, 0.f));  // facing +X
    rig->Add<CameraRig>();
    camera = &rig->Add<MainMenuCamera>();
  }
  Vec3 Target() const { return camera->lookAt->Position(); }
};

void ExpectNear(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

}  // namespace

TEST(MainMenuCamera, TheTargetStartsAheadOfTheRigAndIsTheRigsLookTarget) {
  Menu m({{1.f, 0.f, 1.f}, {5.f, 0.f, 1.f}});
  m.w.Frame(0.5f);
  ASSERT_TRUE(m.camera->lookAt);
  EXPECT_EQ(m.camera->lookAt->Name(), "");
  EXPECT_EQ(m.rig->Get<CameraRig>()->lookAt.get(), m.camera->lookAt.get());
  m.w.Frame(4.4f);  // 4.9 s: not yet
  ExpectNear(m.Target(), Vec3(2.f + 10.f, 1.f + 1.5f, -3.f));
}

TEST(MainMenuCamera, AfterFiveSecondsTheTargetIsTheLastDistinctPairsMidpointRaised) {
  struct Case {
    const char* name;
    std::vector<Vec3> enemies;
    Vec3 want;
  };
  const Case cases[] = {
      {"none", {}, {0.f, 1.5f, 0.f}},
      {"one", {{3.f, 0.f, 4.f}}, {0.f, 1.5f, 0.f}},
      {"two apart", {{0.f, 0.f, 0.f}, {4.f, 2.f, 6.f}}, {2.f, 2.5f, 3.f}},
      {"A and B on one spot, C elsewhere", {{1.f, 0.f, 1.f}, {1.f, 0.f, 1.f}, {5.f, 0.f, 3.f}}, {3.f, 1.5f, 2.f}},
      {"A, B apart, then C on B", {{1.f, 0.f, 1.f}, {5.f, 0.f, 3.f}, {5.f, 0.f, 3.f}}, {3.f, 1.5f, 2.f}},
      {"all on one spot", {{2.f, 0.f, 2.f}, {2.f, 0.f, 2.f}, {2.f, 0.f, 2.f}}, {0.f, 1.5f, 0.f}},
      {"four in a row", {{0.f, 0.f, 0.f}, {2.f, 0.f, 0.f}, {4.f, 0.f, 0.f}, {8.f, 0.f, 0.f}}, {6.f, 1.5f, 0.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Menu m(c.enemies);
    m.tw.RunSeconds(5.05);
    ExpectNear(m.Target(), c.want);
    m.tw.RunSeconds(5.05);
    ExpectNear(m.Target(), c.want);  // enemies that never move: the same point again
  }
}

TEST(MainMenuCamera, AFrameThatCrossesThePeriodMovesTheTargetAndLeavesTheTimerAtZero) {
  Menu m({{0.f, 0.f, 0.f}, {2.f, 0.f, 2.f}});
  m.w.Frame(4.9f);
  EXPECT_FLOAT_EQ(m.camera->timer, 4.9f);
  m.w.Frame(0.4f);
  EXPECT_FLOAT_EQ(m.camera->timer, 0.f) << "the 0.3 s past the period is dropped";
  ExpectNear(m.Target(), Vec3(1.f, 1.5f, 1.f));
  // The next move comes a full period after this one.
  m.enemies[1]->SetPosition({4.f, 0.f, 0.f});
  m.w.Frame(4.9f);
  ExpectNear(m.Target(), Vec3(1.f, 1.5f, 1.f));
  m.w.Frame(0.2f);
  ExpectNear(m.Target(), Vec3(2.f, 1.5f, 0.f));  // positions are read at each move
}

TEST(MainMenuCamera, TheEnemyListIsTakenOnceAtTheStart) {
  Menu m({{0.f, 0.f, 0.f}, {2.f, 0.f, 0.f}});
  m.tw.RunFrame();
  Entity& late = m.w.CreateEntity("Late Zombie");
  late.SetPosition({10.f, 0.f, 0.f});
  late.Add<Enemy>().SetEnabled(false);
  m.tw.RunSeconds(5.05);
  EXPECT_EQ(m.camera->zombies.size(), 2u);
  ExpectNear(m.Target(), Vec3(1.f, 1.5f, 0.f));
  // An enemy gone since the start leaves no pair to look between.
  m.w.Destroy(*m.enemies[0]);
  m.tw.RunSeconds(5.05);
  ExpectNear(m.Target(), Vec3(0.f, 1.5f, 0.f));
}
