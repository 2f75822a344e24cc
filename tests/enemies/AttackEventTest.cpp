// The attack clip's event: through the skin's relay to the enemy and on to the player.
#include <gtest/gtest.h>

#include "tests/enemies/EnemyScene.h"

using namespace enemytest;

// Each row gets its own world, so no hit or state carries over. A hit needs a known player, an
// unpaused enemy and isAlive set; the rows drop these conditions one at a time.
TEST(AttackEvent, ReachesThePlayerOnlyWhenLiveUnpausedAndThePlayerIsKnown) {
  enum class Player { AtStart, LaterUndetected, LaterDetected, None };
  struct Case {
    const char* what;
    Player player;
    bool paused;
    bool alive;
    bool damages;
  };
  const Case cases[] = {
      {"player there at the start step", Player::AtStart, false, true, true},
      {"player came later, not yet noticed", Player::LaterUndetected, false, true, false},
      {"player came later and was noticed", Player::LaterDetected, false, true, true},
      {"no player at all", Player::None, false, true, false},
      {"paused", Player::AtStart, true, true, false},
      {"no longer alive", Player::AtStart, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld tw(5);
    World& w = tw.world;
    AddFloor(w);
    BuildNav(w);
    // Placed before the enemy's first frame, so its start step can find this player without any
    // detection.
    RecordingPlayer* player = c.player == Player::AtStart ? &AddPlayer(w, Vec3(0.f, 0.f, 5.f)) : nullptr;
    MinimalEnemy m = AddEnemy(w, "Z", Vec3(0.f));
    m.enemy->Damage = 23;
    tw.RunFrame();
    // The start step has already run without a player. Only PlayerDetected makes the enemy look
    // again, which is why the unnoticed player takes no hit.
    if (c.player == Player::LaterUndetected || c.player == Player::LaterDetected)
      player = &AddPlayer(w, Vec3(0.f, 0.f, 5.f));
    tw.RunFrame();
    if (c.player == Player::LaterDetected) m.enemy->PlayerDetected();
    if (c.paused) m.enemy->SetPause(true);
    if (!c.alive) m.enemy->isAlive = false;

    // As the attack clip raises it: by name on the skin's components.
    EXPECT_EQ(m.skin->SendMessage("AttackAnimationEvent"), 1);
    // The count of 1 above holds in every row: the relay always receives the event, and it is the
    // enemy that drops it.
    if (player) {
      ASSERT_EQ(player->hits.size(), c.damages ? 1u : 0u);
      if (c.damages) {
        EXPECT_EQ(player->hits[0].damage, 23);
      }
    } else {
      EXPECT_FALSE(c.damages);
    }
  }
}

TEST(AttackEvent, RelayWithoutAnEnemyAboveDoesNothing) {
  TestWorld tw;
  World& w = tw.world;
  // A player stands in the world so that a stray hit would be recorded.
  RecordingPlayer& player = AddPlayer(w, Vec3(0.f));
  Entity& skin = w.CreateEntity("Loose skin");
  auto& relay = skin.Add<game::AnimationEventPropagator>();
  tw.RunFrame();
  EXPECT_FALSE(relay.enemyController);
  skin.SendMessage("AttackAnimationEvent");
  EXPECT_TRUE(player.hits.empty());
}

TEST(AttackEvent, RelayDeepBelowTheSkinFindsItsEnemy) {
  // A relay two levels below the root still reaches the enemy, with the default damage.
  TestWorld tw;
  World& w = tw.world;
  AddFloor(w);
  BuildNav(w);
  RecordingPlayer& player = AddPlayer(w, Vec3(0.f, 0.f, 4.f));
  MinimalEnemy m = AddEnemy(w, "Z", Vec3(0.f));
  Entity& deeper = w.CreateEntity("Hand", m.skin);
  auto& relay = deeper.Add<game::AnimationEventPropagator>();
  tw.RunFrame();
  EXPECT_TRUE(relay.enemyController == m.enemy);
  // Called on this relay directly, so the one on the skin adds no second hit.
  relay.AttackAnimationEvent();
  ASSERT_EQ(player.hits.size(), 1u);
  EXPECT_EQ(player.hits[0].damage, 15);
}
