// The game's traps and torches as the dungeon places them: the spikes shoot up once for
// the first walk on to the tile, the blade swings on through the player, the torch
// flickers in front of its wall.
#include <gtest/gtest.h>

#include <cmath>

#include "content/Traps.h"
#include "level/TorchAnimatedLight.h"
#include "level/TrapTrigger.h"
#include "platform/render/Light.h"
#include "tests/level/TrapScene.h"

using namespace platform;
using namespace trapfix;

namespace {

// A floor tile whose top is at y = 0, centred on `centre`, holding what `build` puts on it.
Entity& Tile(World& w, Vec3 centre, void (*build)(World&, Entity&)) {
  Entity& tile = fixtures::AddSlab(w, "Tile", centre, Vec3(4.f, 0.2f, 4.f), fixtures::Seen::ByPhysics);
  Entity& mount = w.CreateEntity("Trap Mount", &tile);
  mount.SetPosition(centre);
  build(w, mount);
  return tile;
}

float SpikeHeight(Entity& tile) { return tile.FindDescendant("Spikes")->LocalPosition().y; }

// The blade's swing: degrees about the pivot's own X axis, -180 to 180.
float Swing(Entity& tile) {
  const float x = tile.FindDescendant("Blade Pivot")->LocalEuler().x;
  return x > 180.f ? x - 360.f : x;
}

}  // namespace

TEST(SpikeTrap, ShootsUpOnceForTwoWalksOnToItsTile) {
  TestWorld tw;
  fixtures::EmptyLevel(tw.world);
  const Vec3 centre(10.f, 0.f, 10.f);
  Entity& tile = Tile(tw.world, centre, content::BuildSpikeTrap);
  RecordingPlayer& player = PlayerAt(tw.world, centre + kOutside);
  tw.RunSeconds(1.0);
  EXPECT_LT(SpikeHeight(tile), -0.95f) << "hidden under the tile while armed";

  player.entity().SetPosition(centre);
  tw.RunSeconds(0.3);
  EXPECT_NEAR(SpikeHeight(tile), 0.f, 1e-3f) << "up through the tile";
  ASSERT_EQ(player.hits.size(), 1u) << "the spikes hit once on their way up";
  EXPECT_EQ(player.hits[0].damage, 10);
  player.entity().SetPosition(centre + kOutside);
  tw.RunSeconds(3.0);
  EXPECT_LT(SpikeHeight(tile), -0.95f) << "sunk back";

  // The second walk: the switch stays quiet, the spikes stay down.
  player.entity().SetPosition(centre);
  for (int i = 0; i < 120; ++i) {
    tw.RunFrame();
    ASSERT_LT(SpikeHeight(tile), -0.95f) << "frame " << i;
  }
  EXPECT_EQ(player.hits.size(), 1u);
  EXPECT_TRUE(tile.FindDescendant("Spike Trap")->Get<game::TrapTrigger>()->hasBeenTriggered);
}

TEST(BladeTrap, HangsReadyUntilThePlayerComesThenSwingsThroughItAtEveryPass) {
  TestWorld tw;
  fixtures::EmptyLevel(tw.world);
  const Vec3 centre(-8.f, 0.f, 4.f);
  Entity& tile = Tile(tw.world, centre, content::BuildBladeTrap);
  RecordingPlayer& player = PlayerAt(tw.world, centre + kOutside);
  tw.RunSeconds(2.0);
  const float held = Swing(tile);
  EXPECT_GT(held, 60.f) << "raised to one side";

  player.entity().SetPosition(centre);
  float lowest = held, highest = held;
  for (int i = 0; i < 4 * 60; ++i) {
    tw.RunFrame();
    lowest = std::min(lowest, Swing(tile));
    highest = std::max(highest, Swing(tile));
  }
  EXPECT_LT(lowest, -60.f) << "swung over to the other side";
  EXPECT_NEAR(highest, held, 1.f);
  // Four seconds is nearly two swings there and back: three or four passes, each a hit.
  ASSERT_GE(player.hits.size(), 3u);
  for (size_t i = 1; i < player.hits.size(); ++i)
    EXPECT_GT(player.hits[i].time - player.hits[i - 1].time, 0.8) << "one hit per pass";
  for (const auto& hit : player.hits) EXPECT_EQ(hit.damage, 20);
}

TEST(WallTorch, FlickersInFrontOfItsWall) {
  TestWorld tw;
  fixtures::EmptyLevel(tw.world);
  // A wall face looking along +X.
  Entity& face = tw.world.CreateEntity("Wall Face");
  face.SetPosition(Vec3(3.f, 2.f, 0.f));
  face.SetRotation(Euler(0.f, 90.f, 0.f));
  content::BuildWallTorch(tw.world, face);
  Entity* lightObject = face.FindDescendant("Torch Light");
  ASSERT_NE(lightObject, nullptr);
  ASSERT_NE(lightObject->Get<game::TorchAnimatedLight>(), nullptr);
  auto* light = lightObject->Get<Light>();
  ASSERT_NE(light, nullptr);
  EXPECT_GT(lightObject->Position().x, 3.2f) << "out in the room, not in the wall";
  tw.RunFrame();
  float previous = light->intensity, lo = previous, hi = previous;
  int changes = 0;
  for (int i = 0; i < 120; ++i) {
    tw.RunFrame();
    changes += light->intensity != previous;
    previous = light->intensity;
    lo = std::min(lo, previous);
    hi = std::max(hi, previous);
  }
  EXPECT_GT(changes, 100);
  EXPECT_GE(lo, 1.5f);
  EXPECT_LE(hi, 3.9f);
  EXPECT_GT(hi - lo, 0.1f);
}
