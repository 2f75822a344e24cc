#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/Listener.h"
#include "platform/ui/UiText.h"
#include "player/AnimatedText.h"
#include "tests/player/GameFixture.h"

using namespace platform;
using namespace gamefix;

TEST(PlayerSpawn, StandsOneUnitAboveTheSpawnPointFacingItsWayAndTakesOverTheEar) {
  TestWorld tw;
  World& w = tw.world;
  EmptyLevel(w);
  Floor(w);
  Entity& spawn = SpawnPoint(w, {2.f, 0.f, 3.f}, 90.f);
  Player p = MakePlayer(w);
  EXPECT_FALSE(p.fps->initialized);

  tw.RunFrame();
  EXPECT_TRUE(p.fps->initialized);
  EXPECT_NEAR(glm::distance(p.entity->Position(), Vec3(2.f, 1.f, 3.f)), 0.f, 1e-3f);
  EXPECT_NEAR(std::abs(glm::dot(p.entity->Rotation(), spawn.Rotation())), 1.f, 1e-5f);
  EXPECT_NEAR(p.entity->Forward().x, 1.f, 1e-4f);
  EXPECT_FALSE(spawn.Get<Listener>()->Enabled());
  Listener* own = p.entity->Get<Listener>();
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->IsActiveAndEnabled());

  // It stands on the floor there rather than sinking or drifting.
  tw.RunSeconds(1.0);
  EXPECT_NEAR(glm::distance(p.entity->Position(), Vec3(2.f, 1.f, 3.f)), 0.f, 0.05f);
  EXPECT_TRUE(p.fps->isGrounded);
}

TEST(PlayerSpawn, WithoutASpawnPointStandsAtTheDefaultPlaceKeepingItsRotation) {
  TestWorld tw;
  World& w = tw.world;
  EmptyLevel(w);
  Floor(w);
  Player p = MakePlayer(w);
  const Quat authored = Euler(0.f, -40.f, 0.f);
  p.entity->SetPosition({30.f, 5.f, 30.f});
  p.entity->SetRotation(authored);

  tw.RunFrame();
  EXPECT_TRUE(p.fps->initialized);
  EXPECT_NEAR(glm::distance(p.entity->Position(), Vec3(7.5f, 1.f, -7.5f)), 0.f, 1e-3f);
  EXPECT_NEAR(std::abs(glm::dot(p.entity->Rotation(), authored)), 1.f, 1e-5f);
  ASSERT_NE(p.entity->Get<Listener>(), nullptr);
  EXPECT_TRUE(p.entity->Get<Listener>()->IsActiveAndEnabled());
}

namespace {
struct FallOutScene {
  Player p;
  game::AnimatedText* line = nullptr;
};

FallOutScene BuildFallOut(TestWorld& tw, bool withSpawn) {
  World& w = tw.world;
  FallOutScene s;
  EmptyLevel(w);
  Floor(w);
  // A spawn point in the air, so the reset pose is easy to tell from a raised one.
  if (withSpawn) SpawnPoint(w, {2.f, 4.f, 3.f}, 0.f);
  s.p = MakePlayer(w);
  s.p.fps->sprintSpeed = 1.f;
  Entity& label = w.CreateEntity("Message Line");
  label.Add<UiText>();
  s.line = &label.Add<game::AnimatedText>();
  s.line->autoPlay = false;
  s.p.fps->Messenger = Ref<game::AnimatedText>(*s.line);
  tw.RunFrames(3);
  return s;
}
}  // namespace

TEST(FallOut, BelowMinusTenThePlayerIsPutAtTheSpawnPointsOwnPositionAndTheFrameGoesOn) {
  struct Case {
    bool withSpawn;
    Vec3 reset;
  };
  for (const Case c : {Case{true, {2.f, 4.f, 3.f}}, Case{false, {7.5f, 1.f, -7.5f}}}) {
    SCOPED_TRACE(c.withSpawn);
    TestWorld tw;
    World& w = tw.world;
    auto [p, line] = BuildFallOut(tw, c.withSpawn);

    // Just above the limit nothing happens.
    p.entity->SetPosition({40.f, -9.5f, 40.f});
    tw.RunFrame();
    EXPECT_NEAR(p.entity->Position().x, 40.f, 1e-3f);
    EXPECT_FALSE(line->IsTyping());

    // Turning in the same frame shows that input still runs after the reset.
    Script(w, "frame 1 axis \"Mouse X\" 1\nframe 2 axis \"Mouse X\" 0\n");
    p.entity->SetPosition({40.f, -10.5f, 40.f});
    const float yawBefore = Yaw(*p.entity);
    tw.RunFrame();
    const Vec3 at = p.entity->Position();
    EXPECT_NEAR(at.x, c.reset.x, 1e-3f);
    EXPECT_NEAR(at.z, c.reset.z, 1e-3f);
    // Put there, then this frame's fall (the floor stops it at 1): not raised by one.
    EXPECT_NEAR(at.y, std::max(c.reset.y + p.fps->jumpDirection.y * tw.frameTime, 1.f), 0.02f);
    EXPECT_NEAR(Yaw(*p.entity) - yawBefore, tw.frameTime * p.fps->rotateSpeed, 1e-3f);
    EXPECT_TRUE(line->IsTyping());

    tw.RunSeconds(3.4);
    EXPECT_EQ(line->entity().Get<UiText>()->text, "YOU WERE PUSHED THROUGH THE LEVEL");
  }
}
