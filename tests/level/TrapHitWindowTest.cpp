// A trap's hurt volume against the real player and its hit window: every entry hurts,
// except those that come while the window of the last accepted hit is still open.
#include <gtest/gtest.h>

#include "content/GameScenes.h"
#include "level/DungeonManager.h"
#include "level/TrapProjectile.h"
#include "tests/player/GameFixture.h"
#include "tests/level/TrapScene.h"

using namespace platform;
using game::FPS_Player_Controller;

namespace {

constexpr int kSmallLevel = 5;
constexpr Vec3 kVolume{3.f, 0.f, 3.f};
constexpr Vec3 kAside{0.f, 0.f, 0.f};

// A small level with a hurt volume of its own, and the real player scene that arrives a
// second after it starts.
struct HurtRoom {
  TestWorld tw;
  World& w = tw.world;
  FPS_Player_Controller* player = nullptr;

  explicit HurtRoom(int damage) {
    w.Builds().Add(content::kPlayerScene, "PlayerScene", content::BuildPlayerScene);
    w.Builds().Add(kSmallLevel, "Small Level", [damage](World& world) {
      world.CreateEntity("Dungeon Manager").Add<game::DungeonManager>();
      gamefix::Floor(world);
      gamefix::SpawnPoint(world, kAside, 0.f);
      trapfix::TrapVolume(world, "Hurt Volume", kVolume + Vec3(0.f, 0.5f, 0.f), Vec3(1.f))
          .Add<game::TrapProjectile>()
          .DamageAmount = damage;
    });
    w.LoadSingleNow(kSmallLevel);
    while (!(player = w.FindFirst<FPS_Player_Controller>()) && w.Now() < 3.0) tw.RunFrame();
    tw.RunSeconds(0.5);
  }
  void Place(Vec3 feet) {
    player->entity().SetPose(feet, Euler(0.f, 90.f, 0.f));
  }
};

}  // namespace

TEST(TrapHitWindow, ReentryHurtsAgainOnlyOnceTheWindowHasClosed) {
  struct Case {
    const char* what;
    double inside;   // seconds inside at each entry
    double outside;  // seconds out before entering again
    int entries;
    int hitsTaken;
  };
  const Case cases[] = {
      {"stands inside for two seconds", 2.0, 0.1, 1, 1},
      {"back in within the window", 0.05, 0.1, 2, 1},
      {"back in after the window", 0.05, 0.4, 2, 2},
      {"three entries spaced past the window", 0.1, 0.35, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HurtRoom room(7);
    ASSERT_NE(room.player, nullptr);
    room.tw.RunSeconds(0.5);
    const int start = room.player->currentHealth;
    for (int i = 0; i < c.entries; ++i) {
      room.Place(kVolume);
      room.tw.RunSeconds(c.inside);
      room.Place(kAside);
      room.tw.RunSeconds(c.outside);
    }
    EXPECT_EQ(start - room.player->currentHealth, 7 * c.hitsTaken);
  }
}
