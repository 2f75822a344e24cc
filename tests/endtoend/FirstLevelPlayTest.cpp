// The real first level and player scene, played headless through the same input scripts
// that drive the executable for the end-to-end screenshots, at several frame rates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <string>
#include <vector>

#include "content/GameScenes.h"
#include "enemies/AnimationEventPropagator.h"
#include "enemies/Enemy.h"
#include "enemies/ZombiePart.h"
#include "enemies/ZombieParts.h"
#include "player/FPS_Player_Controller.h"
#include "player/Pickup.h"
#include "tests/endtoend/ScriptedGame.h"

using namespace platform;
using game::Enemy;
using game::FPS_Player_Controller;

namespace {

// Writes down when the attack clip of the skin it sits on deals its blow.
class StrikeRecorder : public Component {
 public:
  struct Strike {
    double time;
    Ref<Entity> enemy;
  };
  std::vector<Strike>* strikes = nullptr;
  StrikeRecorder() {
    Expose("AttackAnimationEvent", [this] {
      Enemy* enemy = entity().GetInParent<Enemy>();
      strikes->push_back({world().Now(), enemy ? Ref<Entity>(enemy->entity()) : Ref<Entity>()});
    });
  }
};

struct FirstLevel : ScriptedGame {
  std::vector<StrikeRecorder::Strike> strikes;

  FirstLevel(const std::string& scriptFile, float fps) : ScriptedGame(content::kFirstLevel, fps, scriptFile.c_str()) {
    tw.RunFrame();
    for (auto* relay : w.FindAll<game::AnimationEventPropagator>())
      relay->entity().Add<StrikeRecorder>().strikes = &strikes;
  }
};

}  // namespace

TEST(FirstLevelPlay, AZombieThatCatchesUpWithAStandingPlayerStrikesEveryAttackRate) {
  for (const float fps : {30.f, 60.f, 144.f}) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    FirstLevel level("zombie_strike.script", fps);
    level.RunUntil(4.5);  // walked in and standing
    FPS_Player_Controller* player = level.Player();
    ASSERT_NE(player, nullptr);
    const Vec3 standing = player->entity().Position();
    EXPECT_NEAR(standing.y, 0.f, 0.01f);
    EXPECT_GT(standing.x, 6.5f) << "inside the ledge room";

    // Four blows in a row, at most 15 s in.
    while (level.strikes.size() < 4 && level.w.Now() < 15.0) level.tw.RunFrame();
    ASSERT_GE(level.strikes.size(), 4u);
    const auto& first = level.strikes.front();
    ASSERT_TRUE(first.enemy);
    Enemy* zombie = first.enemy->Get<Enemy>();
    EXPECT_EQ(zombie->thisEnemyType, Enemy::EnemyType::Zombie);
    EXPECT_EQ(zombie->currentZombieState, Enemy::ZombieState::Attacking);
    // The blows go to this player (the relay passes them to its TakeDamage).
    EXPECT_TRUE(zombie->playerController == player);
    EXPECT_FALSE(zombie->isPaused);
    EXPECT_LT(Distance(zombie->entity().Position(), player->entity().Position()), zombie->attackRange);
    for (size_t i = 1; i < 4; ++i) {
      EXPECT_TRUE(level.strikes[i].enemy == first.enemy);
      const double gap = level.strikes[i].time - level.strikes[i - 1].time;
      EXPECT_GE(gap, zombie->attackRate - 1e-4) << "blow " << i;
      EXPECT_LT(gap, zombie->attackRate + level.tw.frameTime + 1e-4) << "blow " << i;
    }
    // Standing still, it was neither shoved nor moved.
    EXPECT_LT(Distance(player->entity().Position(), standing), 0.01f);
  }
}

TEST(FirstLevelPlay, AZombieThatStruckUpAtThePlayerOnTheStairsChasesItUpright) {
  for (const float fps : {30.f, 60.f, 144.f}) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    FirstLevel level("zombie_strike.script", fps);
    level.RunUntil(12.5);
    ASSERT_FALSE(level.strikes.empty());
    ASSERT_TRUE(level.strikes.front().enemy);
    Entity& zombie = *level.strikes.front().enemy;
    Enemy& enemy = *zombie.Get<Enemy>();
    Entity* detector = zombie.FindChild("Detector");
    ASSERT_NE(detector, nullptr);
    FPS_Player_Controller* player = level.Player();

    // On the stairs, above the zombie: the attack turn leans it toward the player.
    float leastUp = 1.f;
    while (level.w.Now() < 17.5) {
      level.tw.RunFrame();
      if (enemy.currentZombieState == Enemy::ZombieState::Attacking) leastUp = std::min(leastUp, zombie.Up().y);
    }
    EXPECT_GT(player->entity().Position().y, 0.4f) << "standing on the stairs";
    EXPECT_LT(leastUp, 0.99f) << "tilted while striking up";

    // Walking on up, out of its range: every chasing frame finds it upright, its detector
    // sphere level with it and 4 ahead.
    int chasing = 0;
    while (level.w.Now() < 19.5) {
      level.tw.RunFrame();
      if (enemy.currentZombieState != Enemy::ZombieState::Chasing) continue;
      ++chasing;
      EXPECT_NEAR(zombie.Up().y, 1.f, 1e-5f) << "at " << level.w.Now();
      EXPECT_NEAR(detector->Position().y, zombie.Position().y, 1e-3f);
      EXPECT_NEAR(glm::length(Vec3(detector->Position() - zombie.Position())), 4.f, 1e-3f);
    }
    EXPECT_GT(chasing, 0);
  }
}

TEST(FirstLevelPlay, WalkingUpTheStairsWithoutJumpingReachesTheLedgeAtAnyFrameRate) {
  for (const float fps : {30.f, 60.f, 144.f}) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    FirstLevel level("walk_up_stairs.script", fps);
    level.RunUntil(1.2);
    FPS_Player_Controller* player = level.Player();
    ASSERT_NE(player, nullptr);
    float highest = 0.f;
    bool jumped = false;
    while (level.w.Now() < 7.0) {
      level.tw.RunFrame();
      highest = std::max(highest, player->entity().Position().y);
      jumped |= player->jumpDirection.y > 0.f;
    }
    EXPECT_FALSE(jumped);
    const Vec3 at = player->entity().Position();
    // On the ledge: 1.5 high, x 12.3 to 16.3, z 1.2 to 5.2.
    EXPECT_NEAR(at.y, 1.5f, 0.02f);
    EXPECT_LT(highest, 1.52f) << "walked up, never thrown above the ledge";
    EXPECT_GT(at.x, 12.3f);
    EXPECT_LT(at.x, 16.3f);
    EXPECT_GT(at.z, 1.2f);
    EXPECT_LT(at.z, 5.2f);
    EXPECT_TRUE(player->isGrounded);
  }
}

TEST(FirstLevelPlay, WalkingUpToTheCorpseHeapThrowsOutTheGibsOnce) {
  for (const float fps : {30.f, 144.f}) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    FirstLevel level("walk_into_gibs.script", fps);
    Entity* spawnerEntity = level.w.FindByName("Gib Spawner");
    Entity* trigger = level.w.FindByName("Gib Trigger");
    ASSERT_NE(spawnerEntity, nullptr);
    ASSERT_NE(trigger, nullptr);
    auto* spawner = spawnerEntity->Get<game::ZombieParts>();
    ASSERT_NE(spawner, nullptr);
    level.RunUntil(1.4);
    EXPECT_FALSE(spawner->IsGibbed()) << "not before the player walks up";
    EXPECT_TRUE(level.w.FindAll<game::ZombiePart>().empty());

    // The burst comes as the player steps into the volume in front of the heap.
    while (level.w.FindAll<game::ZombiePart>().empty() && level.w.Now() < 3.0) level.tw.RunFrame();
    ASSERT_EQ(level.w.FindAll<game::ZombiePart>().size(), 6u);
    EXPECT_TRUE(spawner->IsGibbed());
    const Vec3 player = level.Player()->entity().Position();
    const Vec3 centre = trigger->Position();
    EXPECT_LT(std::abs(player.x - centre.x), 1.5f + 0.5f);
    EXPECT_LT(std::abs(player.z - centre.z), 0.75f + 0.5f);

    // Standing on in it changes nothing: once only.
    level.RunUntil(5.0);
    EXPECT_EQ(level.w.FindAll<game::ZombiePart>().size(), 6u);
  }
}

TEST(FirstLevelPlay, TheOtherWalksLeaveTheCorpseHeapAlone) {
  const std::pair<const char*, double> walks[] = {
      {"walk_into_pit.script", 4.5}, {"walk_up_stairs.script", 7.0}, {"zombie_strike.script", 19.5}};
  for (const auto& [script, seconds] : walks) {
    SCOPED_TRACE(script);
    FirstLevel level(script, 30.f);
    level.RunUntil(seconds);
    EXPECT_TRUE(level.w.FindAll<game::ZombiePart>().empty());
  }
}

namespace {

TEST(FirstLevelPlay, WalkingAlongTheHallsSouthWallCollectsItsPickups) {
  for (float fps : {30.f, 60.f, 144.f}) {
    SCOPED_TRACE(fps);
    FirstLevel level("walk_over_pickups.script", fps);
    level.RunUntil(1.4);
    FPS_Player_Controller* player = level.Player();
    ASSERT_NE(player, nullptr);
    const auto reserve = player->AvailabaleAmmos;
    const int gold = player->currentGold;
    EXPECT_EQ(gold, 0);
    level.RunUntil(3.4);
    EXPECT_EQ(player->currentGold, gold + 10) << "the gold stack";
    // The shotgun lying there adds 20, the free crate 5 to every gun.
    EXPECT_EQ(player->AvailabaleAmmos[0], reserve[0] + 25);
    for (size_t g = 1; g < 4; ++g) EXPECT_EQ(player->AvailabaleAmmos[g], reserve[g] + 5) << g;
    EXPECT_EQ(player->currentHealth, player->maxHealth);
    EXPECT_EQ(level.w.FindByName("Free Ammo Crate"), nullptr);
    for (const char* name : {"Gold Stack", "Shell Box", "Health Potion"}) {
      const Entity* left = level.w.FindByName(name);
      EXPECT_TRUE(!left || left->Get<game::Pickup>()->hasBeenPickedUp) << name;
    }
    // The launchers behind a video stay where they lie.
    EXPECT_NE(level.w.FindByName("RocketLauncher"), nullptr);
  }
}

}  // namespace
