/*
 * Drives DungeonManager and the player spawn point through a simulated TestWorld, where time
 * advances only as the tests run frames. The start test loads a level whose builder creates the
 * manager, then follows its log lines and a probe scene to time the player scene request. The ammo
 * tests seed the world's generator and compare the spawns with a second generator given the same
 * seed, so the number and order of random draws are part of what is checked. The last two tests
 * cover how long the pause list lives and when the spawn point's listener exists.
 */
#include <gtest/gtest.h>

#include <vector>

#include "enemies/Enemy.h"
#include "level/DungeonManager.h"
#include "level/PlayerSpawn.h"
#include "level/RoomManager.h"
#include "platform/audio/Listener.h"
#include "platform/core/TestWorld.h"
#include "platform/core/World.h"
#include "tests/player/GameFixture.h"

using namespace platform;
using namespace gamefix;
using game::DungeonManager;
using game::Enemy;
using game::RoomManager;

namespace {

// Stands in for the player scene: counts how often it is built and when.
struct PlayerSceneProbe {
  int builds = 0;
  double builtAt = -1.0;
  size_t logLinesAtBuild = 0;
};

// The builder keeps references to both arguments and runs later, when the scene is built, so both
// must still exist then.
void RegisterProbeScene(TestWorld& tw, PlayerSceneProbe& probe) {
  tw.world.Builds().Add(DungeonManager::kPlayerScene, "PlayerScene", [&tw, &probe](World& w) {
    ++probe.builds;
    probe.builtAt = w.Now();
    probe.logLinesAtBuild = tw.lines.size();
    w.CreateEntity("Probe Player");
  });
}

Template AmmoTemplate() {
  return Template("Ammo", [](Entity& root) { root.SetName("Ammo Copy"); });
}

// Keeps the order of the world's entity list, which the spawn test matches index by index with its
// expected positions. The pointers are borrowed from the world.
std::vector<Entity*> AmmoCopies(World& w) {
  std::vector<Entity*> out;
  for (const auto& e : w.Entities())
    if (e->Name() == "Ammo Copy") out.push_back(e.get());
  return out;
}

}  // namespace

TEST(DungeonManagerStart, LogsItsBuildIndexColoursTheWallsAndRequestsThePlayerSceneOnceASecondLater) {
  struct Case {
    float fps;
  };
  // One second is a whole number of frames at both rates, 60 or 7, so the request is expected
  // exactly on a frame.
  for (const Case c : {Case{60.f}, Case{7.f}}) {
    SCOPED_TRACE(c.fps);
    PlayerSceneProbe probe;
    TestWorld tw;
    tw.SetFrameRate(c.fps);
    RegisterProbeScene(tw, probe);
    auto wall = std::make_shared<Material>("Wall");
    DungeonManager* dm = nullptr;
    // Runs inside LoadSingleNow, so dm is set and the wall fields are filled before the first
    // frame starts the manager.
    tw.world.Builds().Add(7, "Dungeon 7", [&](World& w) {
      dm = &w.CreateEntity("Dungeon Manager").Add<DungeonManager>();
      dm->wallMaterial = wall;
      dm->wallColor = Color(0.25f, 0.5f, 0.75f, 1.f);
    });
    tw.world.LoadSingleNow(7);

    tw.RunFrame();  // the manager's start step
    const double started = tw.world.Now();
    EXPECT_EQ(dm->currentSceneID, 7);
    ASSERT_FALSE(tw.lines.empty());
    EXPECT_EQ(tw.lines.front(), "Loaded Scene: 7");
    EXPECT_EQ(wall->GetColor("_WallColor"), Color(0.25f, 0.5f, 0.75f, 1.f));
    EXPECT_EQ(probe.builds, 0);

    // Nothing until a full second of game time has gone by.
    while (tw.world.Now() + tw.frameTime < started + 1.0 - 1e-6) tw.RunFrame();
    EXPECT_EQ(probe.builds, 0);
    EXPECT_FALSE(tw.HasLine("Loaded PlayerScene"));
    tw.RunFrame();
    EXPECT_EQ(probe.builds, 1);
    EXPECT_NEAR(probe.builtAt - started, 1.0, 1e-4);
    // The log line comes right after the request, before the scene is built at the end of
    // that frame.
    ASSERT_EQ(tw.CountLines("Loaded PlayerScene"), 1);
    // The probe stored the line count at build time, so that count minus one is the last line
    // logged before the build.
    EXPECT_EQ(tw.lines.at(probe.logLinesAtBuild - 1), "Loaded PlayerScene");
    EXPECT_EQ(tw.world.SceneCount(), 2);
    // The player scene is added beside the level, which stays active.
    EXPECT_EQ(tw.world.ActiveBuildIndex(), 7);

    tw.RunSeconds(5.0);
    EXPECT_EQ(probe.builds, 1);
    EXPECT_EQ(tw.CountLines("Loaded PlayerScene"), 1);
    EXPECT_EQ(tw.world.SceneCount(), 2);
  }
}

struct AmmoScene : ::testing::Test {
  TestWorld tw;
  World& w = tw.world;
  DungeonManager* dm = nullptr;
  // A turned manager, placed away from the rooms, shows that copies take their rotation from it
  // but their position from a room.
  Quat managerRotation = Euler(0.f, 30.f, 0.f);

  void SetUp() override {
    EmptyLevel(w);
    Entity& manager = w.CreateEntity("Dungeon Manager");
    manager.SetPosition({50.f, 0.f, 50.f});
    manager.SetRotation(managerRotation);
    dm = &manager.Add<DungeonManager>();
    dm->Ammo = {AmmoTemplate()};
  }
  Entity& Room(const std::string& name, Vec3 at) {
    Entity& room = w.CreateEntity(name);
    room.SetPosition(at);
    room.Add<RoomManager>();
    return room;
  }
};

TEST_F(AmmoScene, FiveCopiesAboveRoomsDrawnRoomThenTemplate) {
  const std::vector<Vec3> rooms = {{3.f, 0.f, 4.f}, {-6.f, 2.f, 1.f}};
  Room("Room A", rooms[0]);
  Room("Room B", rooms[1]);
  Room("Room Off", {90.f, 0.f, 90.f}).SetActive(false);  // not collected
  tw.RunFrame();
  ASSERT_EQ(dm->Rooms().size(), 2u);

  const uint32_t seed = 424242;
  w.Rand().Seed(seed);
  Random replay(seed);
  std::vector<Vec3> expected;
  // Each copy costs two draws, room first and then template. The upper bound is exclusive, so
  // Int(0, 2) picks index 0 or 1, and index 1 gives (-6, 3, 1). Int(0, 1) can only be 0 but must
  // still be drawn to keep both generators in step.
  for (int i = 0; i < 5; ++i) {
    expected.push_back(rooms[static_cast<size_t>(replay.Int(0, 2))] + Vec3(0.f, 1.f, 0.f));
    EXPECT_EQ(replay.Int(0, 1), 0);
  }
  dm->SpawnAmmo();

  const auto copies = AmmoCopies(w);
  ASSERT_EQ(copies.size(), 5u);
  for (size_t i = 0; i < copies.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(glm::distance(copies[i]->Position(), expected[i]), 0.f, 1e-5f);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(copies[i]->Rotation(), managerRotation)), 1.f, 1e-5f);
    EXPECT_EQ(copies[i]->Parent(), nullptr);
  }
  // The generator has moved on exactly as far as the replay.
  EXPECT_EQ(w.Rand().Int(0, 1 << 30), replay.Int(0, 1 << 30));
}

TEST_F(AmmoScene, WithoutRoomsNothingIsSpawnedAndNothingDrawn) {
  tw.RunFrame();
  EXPECT_TRUE(dm->Rooms().empty());
  w.Rand().Seed(77);
  dm->SpawnAmmo();
  tw.RunFrame();
  EXPECT_TRUE(AmmoCopies(w).empty());
  Random untouched(77);
  // A single draw by SpawnAmmo would have moved the world's generator past the fresh one.
  EXPECT_EQ(w.Rand().Int(0, 1 << 30), untouched.Int(0, 1 << 30));
}

TEST(DungeonManagerPause, ListIsTakenAtTheFirstCallAndDestroyedEnemiesAreSkipped) {
  TestWorld tw;
  World& w = tw.world;
  EmptyLevel(w);
  Floor(w);
  auto& dm = w.CreateEntity("Dungeon Manager").Add<DungeonManager>();
  std::vector<Enemy*> enemies;
  for (int i = 0; i < 3; ++i) {
    Entity& e = w.CreateEntity("Zombie " + std::to_string(i));
    e.SetPosition({static_cast<float>(i) * 3.f, 0.f, 10.f});
    enemies.push_back(&e.Add<Enemy>());
  }
  tw.RunFrames(2);
  EXPECT_FALSE(dm.EnemiesListed());

  dm.PauseEnemies(true);
  EXPECT_TRUE(dm.EnemiesListed());
  for (Enemy* e : enemies) EXPECT_TRUE(e->IsPaused());

  // One enemy dies and is destroyed; a newcomer arrives paused by other means.
  Ref<Entity> killed(enemies[1]->entity());
  // From here enemies[1] must not be dereferenced; the Ref is what tells that the entity is gone.
  w.Destroy(enemies[1]->entity());
  Entity& late = w.CreateEntity("Late Zombie");
  late.SetPosition({0.f, 0.f, 20.f});
  Enemy& newcomer = late.Add<Enemy>();
  tw.RunFrames(2);
  ASSERT_FALSE(killed);
  // Paused directly, so a renewed search in the next PauseEnemies call would show up as this enemy
  // being released.
  newcomer.SetPause(true);

  dm.PauseEnemies(false);
  EXPECT_FALSE(enemies[0]->IsPaused());
  EXPECT_FALSE(enemies[2]->IsPaused());
  EXPECT_TRUE(newcomer.IsPaused()) << "the list was searched again";
  tw.RunFrames(2);
}

TEST(PlayerSpawnPoint, HasAnEarFromItsCreation) {
  TestWorld tw;
  EmptyLevel(tw.world);
  Entity& spawn = SpawnPoint(tw.world, {0.f, 0.f, 0.f}, 0.f);
  Listener* ear = spawn.Get<Listener>();
  ASSERT_NE(ear, nullptr);
  tw.RunFrame();
  EXPECT_TRUE(ear->IsActiveAndEnabled());
}
