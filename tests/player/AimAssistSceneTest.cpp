// The aim assist as the player scene sets it up: the shown gun turns toward an enemy under
// the cross-hairs and back when there is none; the body-and-head assist stays off.
#include <gtest/gtest.h>

#include <cmath>

#include "content/GameScenes.h"
#include "level/DungeonManager.h"
#include "level/GameLayers.h"
#include "player/AutoAimFPS.h"
#include "tests/player/GameFixture.h"

using namespace platform;
using namespace gamefix;

namespace {

float AngleBetween(Vec3 a, Vec3 b) { return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b))); }

}  // namespace

TEST(AimAssistInThePlayerScene, TheShownGunTurnsTowardTheEnemyUnderTheCrossHairs) {
  TestWorld tw;
  World& w = tw.world;
  w.Builds().Add(content::kPlayerScene, "PlayerScene", content::BuildPlayerScene);
  w.Builds().Add(5, "Small Level", [](World& world) {
    world.CreateEntity("Dungeon Manager").Add<game::DungeonManager>();
    Floor(world);
    SpawnPoint(world, {0.f, 0.f, 0.f}, 0.f);
    Entity& zombie = world.CreateEntity("Zombie");
    zombie.SetLayer(static_cast<int>(game::Layer::Enemy));
    zombie.SetPosition({0.f, 1.7f, 8.f});
    zombie.Add<BoxCollider>(Vec3(1.f));
  });
  w.LoadSingleNow(5);
  tw.RunSeconds(1.1);
  FPS_Player_Controller* fps = w.FindFirst<FPS_Player_Controller>();
  ASSERT_NE(fps, nullptr);
  tw.RunSeconds(1.5);  // lands, and the barrel closes on the target
  ASSERT_TRUE(fps->HeadCamera);
  Entity& head = *fps->HeadCamera;
  Entity* gun = fps->GunList[0].get();
  ASSERT_TRUE(gun && gun->ActiveInHierarchy()) << "the shotgun is shown";
  const Vec3 hit(head.Position().x, head.Position().y, 7.5f);  // the near face under the centre
  const Vec3 toHit = hit - gun->Position();
  ASSERT_GT(AngleBetween(toHit, head.Forward()), 1.f) << "the gun sits off the view line";
  EXPECT_LT(AngleBetween(gun->Forward(), toHit), 0.2f);

  // Off the view centre, yet inside the body-and-head assist's cone and range: the gun
  // snaps back to the view, and the player is not turned.
  Entity* zombie = w.FindByName("Zombie");
  zombie->SetPosition(head.Position() + Vec3(0.9f, 0.f, 4.f));
  const float yaw = Yaw(fps->entity());
  tw.RunFrame();
  EXPECT_LT(AngleBetween(gun->Forward(), head.Forward()), 0.01f);
  tw.RunSeconds(0.5);
  auto* pull = fps->entity().Get<game::AutoAimFPS>();
  ASSERT_NE(pull, nullptr);
  EXPECT_FALSE(pull->Enabled());
  EXPECT_NEAR(Yaw(fps->entity()), yaw, 1e-3f);
  EXPECT_FLOAT_EQ(pull->xRotation, 0.f);
}
