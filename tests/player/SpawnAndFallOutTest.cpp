#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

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
  // Placed a unit above, then this frame's first bit of fall.
  EXPECT_NEAR(glm::distance(p.entity->Position(), Vec3(2.f, 1.f, 3.f)), 0.f, 0.01f);
  EXPECT_NEAR(std::abs(glm::dot(p.entity->Rotation(), spawn.Rotation())), 1.f, 1e-5f);
  EXPECT_NEAR(p.entity->Forward().x, 1.f, 1e-4f);
  EXPECT_FALSE(spawn.Get<Listener>()->Enabled());
  Listener* own = p.entity->Get<Listener>();
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->IsActiveAndEnabled());

  // Its feet are its origin: it drops on to the floor and stands there, neither sinking
  // nor drifting.
  tw.RunSeconds(1.0);
  EXPECT_NEAR(glm::distance(p.entity->Position(), Vec3(2.f, 0.f, 3.f)), 0.f, 0.01f);
  EXPECT_TRUE(p.fps->isGrounded);
  tw.RunSeconds(2.0);
  EXPECT_NEAR(glm::distance(p.entity->Position(), Vec3(2.f, 0.f, 3.f)), 0.f, 0.01f);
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
  EXPECT_NEAR(glm::distance(p.entity->Position(), Vec3(7.5f, 1.f, -7.5f)), 0.f, 0.01f);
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
    // Put there, then this frame's fall (the floor stops it at 0): not raised by one.
    EXPECT_NEAR(at.y, std::max(c.reset.y + p.fps->jumpDirection.y * tw.frameTime, 0.f), 0.02f);
    EXPECT_NEAR(Yaw(*p.entity) - yawBefore, p.fps->rotateSpeed / 60.f, 1e-3f);
    EXPECT_TRUE(line->IsTyping());

    tw.RunSeconds(3.4);
    EXPECT_EQ(line->entity().Get<UiText>()->text, "YOU WERE PUSHED THROUGH THE LEVEL");
  }
}

// A pose that is not finite never comes back by itself: the fall-out check puts the
// player back at the spawn point, facing its way, and the player walks on from there.
TEST(FallOut, APlayerWithAPositionOrRotationThatIsNotFiniteIsPutBack) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    std::function<void(Player&, World&)> breakIt;
  };
  const Case cases[] = {
      {"position NaN", [&](Player& p, World&) { p.entity->SetPosition({nan, 0.f, 0.f}); }},
      {"position infinite", [&](Player& p, World&) { p.entity->SetPosition({0.f, kInf, 0.f}); }},
      {"rotation NaN", [&](Player& p, World&) { p.entity->SetRotation(Quat(nan, 0.f, 0.f, 0.f)); }},
      {"pitch NaN", [&](Player& p, World&) { p.fps->yRotate = nan; }},
      // Input values are bounded, but a sensitivity near float range (a stored setting
      // can hold one) still overflows the turn: the rotation becomes NaN.
      {"mouse turn past float range",
       [](Player& p, World& w) {
         p.fps->SetMouseSensitivity(3e38f);
         Script(w, "frame 1 axis \"Mouse X\" 1000\nframe 2 axis \"Mouse X\" 0\n");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld tw;
    World& w = tw.world;
    auto [p, line] = BuildFallOut(tw, true);
    Entity& spawn = *w.FindByName("Player Spawn");
    spawn.SetRotation(Euler(0.f, 30.f, 0.f));
    p.entity->SetPosition({1.f, 0.f, 1.f});
    tw.RunFrames(2);
    c.breakIt(p, w);
    tw.RunFrames(2);
    const Vec3 at = p.entity->Position();
    ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
    EXPECT_NEAR(glm::distance(Flat(at), Flat(spawn.Position())), 0.f, 1e-3f);
    EXPECT_NEAR(std::abs(glm::dot(p.entity->Rotation(), spawn.Rotation())), 1.f, 1e-4f);
    EXPECT_FLOAT_EQ(p.fps->yRotate, 0.f);
    EXPECT_TRUE(line->IsTyping());

    // It plays on: walking moves it.
    Script(w, "frame 1 axis Vertical 1\n");
    tw.RunSeconds(0.5);
    EXPECT_GT(glm::distance(Flat(p.entity->Position()), Flat(spawn.Position())), 1.f);
    EXPECT_TRUE(std::isfinite(p.entity->Position().x));
  }
}
