// The real village, dungeons and player scene, played headless: every dungeon's build
// against its map, its spike traps against the player, every doorway and wall walked into,
// the enemies coming for a player who stands still, the walk from the village into a
// dungeon (through a pause, too), and the crypt's exit reached by the same input scripts
// that drive the executable for the screenshots; the exit's win rules: once, not in a
// town, not after death.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "content/DungeonLevels.h"
#include "content/DungeonRooms.h"
#include "content/GameScenes.h"
#include "enemies/Enemy.h"
#include "level/DungeonEntrance.h"
#include "level/DungeonExit.h"
#include "level/DungeonManager.h"
#include "level/FloorManager.h"
#include "level/RoomManager.h"
#include "level/TileType.h"
#include "level/TrapProjectile.h"
#include "level/TrapTrigger.h"
#include "platform/core/TestWorld.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/UiStatsText.h"
#include "player/FPS_Player_Controller.h"
#include "tests/endtoend/ScriptedGame.h"

using namespace platform;
using game::FPS_Player_Controller;
using game::RoomManager;

namespace {

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool IsRoom(const content::DungeonLayout& l, int r, int c) {
  return r >= 0 && c >= 0 && r < static_cast<int>(l.map.size()) && c < static_cast<int>(l.map[static_cast<size_t>(r)].size()) &&
         l.map[static_cast<size_t>(r)][static_cast<size_t>(c)] != '.';
}

// Checks one built dungeon against its map: doorways exactly between neighbours, the
// floor codes laid, the enemies placed and counted, and the mesh built.
void ExpectBuiltAsMapped(World& w, const content::DungeonLayout& layout) {
  const auto rooms = w.FindAll<RoomManager>();
  int cells = 0, traps = 0;
  for (size_t r = 0; r < layout.map.size(); ++r)
    for (size_t c = 0; c < layout.map[r].size(); ++c) cells += layout.map[r][c] != '.';
  ASSERT_EQ(static_cast<int>(rooms.size()), cells);
  for (RoomManager* room : rooms) {
    SCOPED_TRACE(room->entity().Name());
    const Vec3 at = room->entity().Position();
    const int c = static_cast<int>(std::lround(at.x / content::kDungeonRoomSize));
    const int r = static_cast<int>(layout.map.size()) - 1 - static_cast<int>(std::lround(at.z / content::kDungeonRoomSize));
    ASSERT_TRUE(IsRoom(layout, r, c));
    EXPECT_EQ(room->northDoorExists, IsRoom(layout, r - 1, c));
    EXPECT_EQ(room->southDoorExists, IsRoom(layout, r + 1, c));
    EXPECT_EQ(room->eastDoorExists, IsRoom(layout, r, c + 1));
    EXPECT_EQ(room->westDoorExists, IsRoom(layout, r, c - 1));
    EXPECT_EQ(room->NorthDoor->ActiveSelf(), room->northDoorExists);
    EXPECT_EQ(room->EastWall->ActiveSelf(), !room->eastDoorExists);
    auto* floor = room->entity().Get<game::FloorManager>();
    for (int k = 0; k < 9; ++k) {
      const float code = floor->Cell(k / 3, k % 3);
      auto* tile = floor->FloorTiles[static_cast<size_t>(k)]->Get<game::TileType>();
      int shown = 0;
      for (auto& v : tile->NormalTile) shown += v->ActiveSelf();
      for (auto& v : tile->TrapTile) shown += v->ActiveSelf() ? 10 : 0;
      const bool hole = game::FloorManager::CountsAs(code, 255.f);
      const bool trap = game::FloorManager::CountsAs(code, 128.f);
      traps += trap;
      EXPECT_EQ(shown, hole ? 0 : trap ? 10 : 1) << "tile " << k;
      EXPECT_EQ(floor->FloorTilesNavMesh[static_cast<size_t>(k)]->ActiveSelf(), !hole);
    }
  }
  EXPECT_GT(traps, 0);
  auto* manager = w.FindFirst<game::DungeonManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_GE(manager->ZombieCount, cells);
  EXPECT_LE(manager->ZombieCount, 1 + 4 * (cells - 1));
  EXPECT_EQ(static_cast<int>(w.FindAll<game::Enemy>().size()), manager->ZombieCount);
  EXPECT_EQ(manager->ListedEnemies().size(), static_cast<size_t>(manager->ZombieCount));
  EXPECT_TRUE(w.Service<NavMesh>().HasMesh());
  // Running dry brings five ammunition pickups into the rooms.
  const size_t before = w.Entities().size();
  manager->SpawnAmmo();
  int pickups = 0;
  for (size_t i = before; i < w.Entities().size(); ++i) {
    const Entity& e = *w.Entities()[i];
    if (e.Parent()) continue;
    ++pickups;
    const Vec3 at = e.Position();
    const float cx = std::round(at.x / content::kDungeonRoomSize) * content::kDungeonRoomSize;
    const float cz = std::round(at.z / content::kDungeonRoomSize) * content::kDungeonRoomSize;
    EXPECT_LT(std::hypot(at.x - cx, at.z - cz), 1e-3f) << e.Name() << " over a room's origin";
    EXPECT_NEAR(at.y, 1.f, 1e-3f);
  }
  EXPECT_EQ(pickups, 5);
}

// Holds the walk-forward input at `amount` from the next frame on.
void Walk(World& w, float amount) {
  std::string error;
  auto script = InputScript::Parse("frame 1 axis Vertical " + std::to_string(amount), &error);
  ASSERT_TRUE(script.has_value()) << error;
  w.Service<Input>().UseScript(std::move(*script));
}

constexpr float kFrameRates[] = {30.f, 60.f, 144.f};

}  // namespace

TEST(DungeonPlay, EveryDungeonIsBuiltAsItsMapSaysBeforeThePlayerArrives) {
  for (int index = content::kFirstDungeon; index < content::kFirstDungeon + content::kDungeonCount; ++index) {
    const auto& layout = content::DungeonLayoutOf(index);
    SCOPED_TRACE(layout.name);
    ScriptedGame game(index, 30.f);
    game.tw.RunFrame();
    EXPECT_EQ(game.Player(), nullptr);
    ExpectBuiltAsMapped(game.w, layout);
    // The player arrives a second later at the spawn point, standing on the floor.
    game.RunUntil(2.5);
    FPS_Player_Controller* player = game.Player();
    ASSERT_NE(player, nullptr);
    EXPECT_LT(Flat(player->entity().Position(), content::SpawnPosition(layout)), 0.05f);
    EXPECT_NEAR(player->entity().Position().y, 0.f, 0.05f);
    // Every enemy the build placed stands on the mesh, on the floor of its room.
    for (game::Enemy* enemy : game.w.FindAll<game::Enemy>()) {
      SCOPED_TRACE(enemy->entity().Name());
      ASSERT_TRUE(enemy->thisAgent);
      EXPECT_TRUE(enemy->thisAgent->IsOnMesh());
      EXPECT_NEAR(enemy->entity().Position().y, 0.f, 0.1f);
    }
  }
}

TEST(DungeonPlay, EveryDungeonsSpikeTrapsHurtThePlayerOnceEach) {
  for (int index = content::kFirstDungeon; index < content::kFirstDungeon + content::kDungeonCount; ++index) {
    SCOPED_TRACE(content::DungeonLayoutOf(index).name);
    ScriptedGame game(index, 60.f);
    game.RunUntil(2.5);
    FPS_Player_Controller* player = game.Player();
    ASSERT_NE(player, nullptr);
    // The enemies stand still, so every hit the player takes comes from a trap.
    game.w.FindFirst<game::DungeonManager>()->PauseEnemies(true);
    // The spike traps the floors show: a switch whose own part is the hurt volume.
    std::vector<Ref<Entity>> traps;
    for (game::TrapTrigger* trigger : game.w.FindAll<game::TrapTrigger>()) {
      const Entity* spikes = trigger->entity().FindChild("Spikes");
      if (spikes && spikes->Get<game::TrapProjectile>()) traps.emplace_back(trigger->entity());
    }
    ASSERT_FALSE(traps.empty());
    // A few of them: the player's health runs out long before the great hall's last trap.
    if (traps.size() > 3) traps.resize(3);
    const Vec3 away = content::SpawnPosition(content::DungeonLayoutOf(index));
    for (const Ref<Entity>& trap : traps) {
      SCOPED_TRACE(testing::Message() << "trap at " << trap->Position().x << ", " << trap->Position().z);
      player->entity().SetPose(away, kIdentity);
      game.tw.RunSeconds(0.5);
      const int health = player->currentHealth;
      for (int walk = 0; walk < 2; ++walk) {
        player->entity().SetPose(trap->Position(), kIdentity);
        game.tw.RunSeconds(0.5);
        player->entity().SetPose(away, kIdentity);
        game.tw.RunSeconds(2.5);  // the spikes sink back
      }
      EXPECT_TRUE(trap->Get<game::TrapTrigger>()->hasBeenTriggered);
      EXPECT_EQ(health - player->currentHealth, trap->FindChild("Spikes")->Get<game::TrapProjectile>()->DamageAmount)
          << "hurt by the first walk on, not by the second";
    }
  }
}

TEST(DungeonPlay, WalkingIntoTheCryptLeavesTheVillageForADungeon) {
  for (const float fps : kFrameRates) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    ScriptedGame game(content::kVillage, fps, "village_to_dungeon.script");
    game.RunUntil(3.0);
    ASSERT_NE(game.Player(), nullptr);
    EXPECT_EQ(game.w.ActiveBuildIndex(), content::kVillage);
    auto* village = game.w.FindFirst<game::DungeonManager>();
    ASSERT_NE(village, nullptr);
    EXPECT_TRUE(village->isVillage);
    game.RunUntil(9.0);
    const int index = game.w.ActiveBuildIndex();
    EXPECT_GE(index, content::kFirstDungeon);
    EXPECT_LT(index, content::kFirstDungeon + content::kDungeonCount);
    EXPECT_EQ(game.tw.CountLines("Loaded Scene: " + std::to_string(index)), 1);
    EXPECT_EQ(game.w.SceneCount(), 2) << "the dungeon and its player scene";
    ExpectBuiltAsMapped(game.w, content::DungeonLayoutOf(index));
    FPS_Player_Controller* player = game.Player();
    ASSERT_NE(player, nullptr);
    EXPECT_LT(Flat(player->entity().Position(), content::SpawnPosition(content::DungeonLayoutOf(index))),
              0.05f);
  }
}

TEST(DungeonPlay, WalkingThroughTheCryptReachesItsExit) {
  for (const float fps : kFrameRates) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    ScriptedGame game(content::kFirstDungeon, fps, "crypt_to_exit.script");
    game.RunUntil(4.4);
    FPS_Player_Controller* player = game.Player();
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->foundExit);
    game.RunUntil(8.5);
    EXPECT_TRUE(player->foundExit);
    EXPECT_GE(game.tw.CountLines("Found Exit"), 1);
    const Vec3 exit = content::ExitPosition(content::DungeonLayoutOf(content::kFirstDungeon));
    EXPECT_LT(Flat(player->entity().Position(), exit), 4.f);
  }
}

TEST(DungeonPlay, ReachingTheCryptsExitWinsOnceAndEnteringAgainOnlyLogs) {
  ScriptedGame game(content::kFirstDungeon, 60.f, "crypt_to_exit.script");
  game.RunUntil(8.5);
  FPS_Player_Controller* player = game.Player();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(player->foundExit);
  EXPECT_FALSE(player->isTown);
  EXPECT_TRUE(player->hasWon);
  ASSERT_TRUE(player->Victory);
  EXPECT_TRUE(player->Victory->ActiveSelf());
  ASSERT_TRUE(player->TimeV);
  const std::string finished = player->TimeV->text;
  const int found = game.tw.CountLines("Found Exit");
  EXPECT_EQ(found, 1);

  // Out of the exit and in again: both lines again, no second win.
  const Vec3 exit = content::ExitPosition(content::DungeonLayoutOf(content::kFirstDungeon));
  player->entity().SetPosition(exit - Vec3(0.f, 0.f, 3.f));
  game.tw.RunFrames(10);
  player->entity().SetPosition(exit);
  game.tw.RunFrames(10);
  EXPECT_EQ(game.tw.CountLines("Found Exit"), found + 1);
  EXPECT_EQ(game.tw.CountLines("Set foundExit to TRUE"), found + 1);
  EXPECT_TRUE(player->hasWon);
  EXPECT_EQ(player->TimeV->text, finished) << "the statistics were taken once";
}

TEST(DungeonPlay, AnExitInTheVillageIsFoundButDoesNotWinATown) {
  ScriptedGame game(content::kVillage, 60.f, "village_to_dungeon.script");
  game.RunUntil(1.2);
  FPS_Player_Controller* player = game.Player();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->isTown);
  // An exit across the path, three units ahead of the spawn point.
  Entity& exit = game.w.CreateEntity("Village Exit");
  exit.SetPosition({0.f, 1.25f, 3.f});
  exit.Add<BoxCollider>(Vec3(3.f, 2.5f, 1.f)).SetTrigger(true);
  exit.Add<game::DungeonExit>();
  game.RunUntil(3.0);
  EXPECT_TRUE(player->foundExit);
  EXPECT_EQ(game.tw.CountLines("Set foundExit to TRUE"), 1);
  EXPECT_EQ(game.tw.CountLines("Found Exit"), 1);
  EXPECT_FALSE(player->hasWon);
  EXPECT_FALSE(player->Victory->ActiveSelf());
  EXPECT_EQ(game.w.ActiveBuildIndex(), content::kVillage);
}

TEST(DungeonPlay, AnExitReachedAfterDeathLogsButTheGameStaysOver) {
  ScriptedGame game(content::kFirstDungeon, 60.f);
  game.RunUntil(1.5);
  FPS_Player_Controller* player = game.Player();
  ASSERT_NE(player, nullptr);
  player->TakeDamage(player->maxHealth * 10);
  game.RunUntil(12.0);  // the health bar drains to nothing
  ASSERT_FALSE(player->isAlive);
  ASSERT_TRUE(player->GameOver->ActiveSelf());
  player->entity().SetPosition(content::ExitPosition(content::DungeonLayoutOf(content::kFirstDungeon)));
  game.tw.RunFrames(10);
  EXPECT_EQ(game.tw.CountLines("Set foundExit to TRUE"), 1);
  EXPECT_EQ(game.tw.CountLines("Found Exit"), 1);
  EXPECT_FALSE(player->hasWon);
  EXPECT_FALSE(player->Victory->ActiveSelf());
  EXPECT_TRUE(player->GameOver->ActiveSelf());
}

TEST(DungeonPlay, PausingDuringTheEntrancesWaitStillChangesTheLevel) {
  ScriptedGame game(content::kVillage, 60.f, "village_to_dungeon.script");
  auto* entrance = game.w.FindFirst<game::DungeonEntrance>();
  ASSERT_NE(entrance, nullptr);
  while (!entrance->called && game.w.Now() < 8.0) game.tw.RunFrame();
  ASSERT_TRUE(entrance->called);
  const double fired = game.w.Now();
  game.tw.RunFrames(5);
  // The overlay fades out.
  Entity* darkness = game.w.FindByName("Darkness");
  ASSERT_NE(darkness, nullptr);
  EXPECT_TRUE(entrance->FadeAnimation);
  FPS_Player_Controller* player = game.Player();
  player->HandlePause();
  ASSERT_TRUE(player->isPaused);
  while (game.w.ActiveBuildIndex() == content::kVillage && game.w.Now() < fired + 3.0) game.tw.RunFrame();
  EXPECT_NEAR(game.w.Now() - fired, 1.5, 0.05);
  EXPECT_GE(game.w.ActiveBuildIndex(), content::kFirstDungeon);
  EXPECT_LT(game.w.ActiveBuildIndex(), content::kFirstDungeon + content::kDungeonCount);
}

// From the middle of every room the player walks straight at each side: where the map has
// a neighbour it comes out in the middle of the next room (each doorway walked once),
// elsewhere the wall stops it.
TEST(DungeonPlay, EveryDoorwayLetsThePlayerThroughAndEveryOtherSideStopsItAtTheWall) {
  struct Side {
    const char* name;
    float yaw;
    Vec3 dir;
    int dr, dc;  // the neighbour's map cell
  };
  const Side sides[] = {{"north", 0.f, {0.f, 0.f, 1.f}, -1, 0},
                        {"east", 90.f, {1.f, 0.f, 0.f}, 0, 1},
                        {"south", 180.f, {0.f, 0.f, -1.f}, 1, 0},
                        {"west", 270.f, {-1.f, 0.f, 0.f}, 0, -1}};
  const float s = content::kDungeonRoomSize;
  for (const float fps : kFrameRates) {
    for (int index = content::kFirstDungeon; index < content::kFirstDungeon + content::kDungeonCount; ++index) {
      const auto& layout = content::DungeonLayoutOf(index);
      SCOPED_TRACE(testing::Message() << layout.name << " at " << fps << " fps");
      ScriptedGame game(index, fps);
      game.RunUntil(2.0);
      FPS_Player_Controller* player = game.Player();
      ASSERT_NE(player, nullptr);
      // The walks are about the rooms: the enemies go (the kill target stays, so nothing is
      // won), and so does the exit with its frame, which would win the level.
      for (game::Enemy* e : game.w.FindAll<game::Enemy>()) game.w.Destroy(e->entity());
      for (game::DungeonExit* e : game.w.FindAll<game::DungeonExit>()) game.w.Destroy(*e->entity().Parent());
      game.tw.RunFrame();
      for (size_t r = 0; r < layout.map.size(); ++r) {
        for (size_t c = 0; c < layout.map[r].size(); ++c) {
          if (!IsRoom(layout, static_cast<int>(r), static_cast<int>(c))) continue;
          const Vec3 centre = content::RoomCentre(layout, static_cast<int>(r), static_cast<int>(c));
          for (const Side& side : sides) {
            const bool neighbour = IsRoom(layout, static_cast<int>(r) + side.dr, static_cast<int>(c) + side.dc);
            // A doorway walked north or east goes through both rooms' doorway pieces.
            if (neighbour && (side.dr > 0 || side.dc < 0)) continue;
            SCOPED_TRACE(testing::Message() << "room " << r << "_" << c << ", " << side.name);
            player->entity().SetPosition(centre + Vec3(0.f, 0.05f, 0.f));
            player->entity().SetRotation(Euler(0.f, side.yaw, 0.f));
            game.tw.RunFrame();
            Walk(game.w, 1.f);
            const Vec3 next = centre + s * side.dir;
            // Until it is in the next room, or has stood against something for a quarter second.
            const double until = game.w.Now() + 4.0;
            Vec3 last = player->entity().Position();
            double movedAt = game.w.Now();
            while (game.w.Now() < until && game.w.Now() - movedAt < 0.25 &&
                   Flat(player->entity().Position(), next) > 1.f) {
              game.tw.RunFrame();
              if (Flat(player->entity().Position(), last) > 0.01f) {
                last = player->entity().Position();
                movedAt = game.w.Now();
              }
            }
            Walk(game.w, 0.f);
            game.tw.RunFrame();
            const Vec3 at = player->entity().Position();
            if (neighbour) {
              EXPECT_LT(Flat(at, next), 1.f) << "stopped at " << at.x << ", " << at.z;
            } else {
              // The wall's inner face stands 5.6 out; the player's capsule is 0.4 across.
              const float out = glm::dot(at - centre, side.dir);
              EXPECT_GT(out, 5.f);
              EXPECT_LT(out, 5.4f);
            }
            EXPECT_NEAR(at.y, 0.f, 0.1f) << "still on the floor";
          }
        }
      }
    }
  }
}

// A player who stands still at the spawn point is found, reached and struck by an enemy of
// the dungeon, and the first blow lands at the same moment whatever the frame rate.
TEST(DungeonPlay, TheEnemiesComeForAStandingPlayerAndStrikeAtAnyFrameRate) {
  for (int index = content::kFirstDungeon; index < content::kFirstDungeon + content::kDungeonCount; ++index) {
    SCOPED_TRACE(content::DungeonLayoutOf(index).name);
    std::vector<double> firstBlow;
    for (const float fps : kFrameRates) {
      SCOPED_TRACE(testing::Message() << fps << " fps");
      ScriptedGame game(index, fps);
      game.RunUntil(1.5);
      FPS_Player_Controller* player = game.Player();
      ASSERT_NE(player, nullptr);
      const Vec3 standing = player->entity().Position();
      while (player->currentHealth == player->maxHealth && game.w.Now() < 20.0) game.tw.RunFrame();
      ASSERT_LT(player->currentHealth, player->maxHealth) << "no enemy struck within 20 s";
      firstBlow.push_back(game.w.Now());
      EXPECT_LT(Flat(player->entity().Position(), standing), 0.5f) << "the player did not move";
      // The striker stands within reach, has seen the player, and dealt its damage.
      game::Enemy* striker = nullptr;
      float nearest = std::numeric_limits<float>::max();
      for (game::Enemy* e : game.w.FindAll<game::Enemy>()) {
        const float d = Flat(e->entity().Position(), player->entity().Position());
        if (d < nearest) {
          nearest = d;
          striker = e;
        }
      }
      ASSERT_NE(striker, nullptr);
      EXPECT_LT(nearest, striker->attackRange + 0.5f);
      EXPECT_TRUE(striker->playerDetected);
      EXPECT_EQ(player->currentHealth, player->maxHealth - striker->Damage);
    }
    const auto [earliest, latest] = std::minmax_element(firstBlow.begin(), firstBlow.end());
    EXPECT_LT(*latest - *earliest, 0.3) << "the first blow moves with the frame rate";
  }
}

// The exit stands in the middle of its room: walking straight in through any doorway of
// that room, with nothing in the way, reaches it and wins.
TEST(DungeonPlay, EveryDungeonsExitIsReachedStraightFromEachDoorwayOfItsRoom) {
  const Vec3 dirs[] = {{0.f, 0.f, 1.f}, {1.f, 0.f, 0.f}, {0.f, 0.f, -1.f}, {-1.f, 0.f, 0.f}};
  for (int index = content::kFirstDungeon; index < content::kFirstDungeon + content::kDungeonCount; ++index) {
    const auto& layout = content::DungeonLayoutOf(index);
    const Vec3 exit = content::ExitPosition(layout);
    int ways = 0;
    for (const Vec3 d : dirs) {
      const Vec3 from = exit + content::kDungeonRoomSize * d;
      const int c = static_cast<int>(std::lround(from.x / content::kDungeonRoomSize));
      const int r = static_cast<int>(layout.map.size()) - 1 - static_cast<int>(std::lround(from.z / content::kDungeonRoomSize));
      if (!IsRoom(layout, r, c)) continue;
      ++ways;
      SCOPED_TRACE(testing::Message() << layout.name << ", from " << d.x << ", " << d.z);
      ScriptedGame game(index, 60.f);
      game.RunUntil(2.0);
      FPS_Player_Controller* player = game.Player();
      ASSERT_NE(player, nullptr);
      for (game::Enemy* e : game.w.FindAll<game::Enemy>()) game.w.Destroy(e->entity());
      player->entity().SetPosition(from + Vec3(0.f, 0.05f, 0.f));
      player->entity().SetRotation(LookRotation(-d));
      game.tw.RunFrame();
      Walk(game.w, 1.f);
      const double until = game.w.Now() + 4.0;
      while (game.w.Now() < until && !player->foundExit) game.tw.RunFrame();
      EXPECT_TRUE(player->foundExit) << "stopped at " << player->entity().Position().x << ", "
                                     << player->entity().Position().z;
      game.tw.RunFrame();
      EXPECT_TRUE(player->hasWon);
    }
    EXPECT_GE(ways, 1) << layout.name;
  }
}
