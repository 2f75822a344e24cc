#include <gtest/gtest.h>

#include "content/GameScenes.h"
#include "level/DungeonManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/Listener.h"
#include "platform/audio/SoundSource.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "player/AnimatedText.h"
#include "tests/player/GameFixture.h"

using namespace platform;
using namespace gamefix;

namespace {

FPS_Player_Controller* ThePlayer(World& w) { return w.FindFirst<FPS_Player_Controller>(); }

}  // namespace

TEST(PlayerScene, ArrivesASecondAfterASmallLevelStartsAtItsSpawnPointAndWalks) {
  TestWorld tw;
  World& w = tw.world;
  w.Builds().Add(content::kPlayerScene, "PlayerScene", content::BuildPlayerScene);
  w.Builds().Add(5, "Small Level", [](World& world) {
    world.CreateEntity("Dungeon Manager").Add<game::DungeonManager>();
    Floor(world);
    SpawnPoint(world, {4.f, 0.f, -2.f}, -90.f);
  });
  w.LoadSingleNow(5);

  tw.RunSeconds(0.9);
  EXPECT_EQ(ThePlayer(w), nullptr);
  tw.RunSeconds(0.2);
  FPS_Player_Controller* fps = ThePlayer(w);
  ASSERT_NE(fps, nullptr);
  tw.RunFrame();  // its start step
  ASSERT_TRUE(fps->initialized);
  Entity& player = fps->entity();
  EXPECT_TRUE(player.CompareTag("Player"));
  // Placed a unit above the spawn point, its feet drop to the floor.
  EXPECT_NEAR(glm::distance(Flat(player.Position()), Vec3(4.f, 0.f, -2.f)), 0.f, 0.02f);
  EXPECT_GT(player.Position().y, 0.5f);
  EXPECT_LE(player.Position().y, 1.f);
  EXPECT_NEAR(player.Forward().x, -1.f, 1e-4f);
  EXPECT_TRUE(fps->dungeonManager);
  EXPECT_FALSE(w.FindByName("Player Spawn")->Get<Listener>()->Enabled());

  tw.RunSeconds(0.5);
  EXPECT_NEAR(player.Position().y, 0.f, 0.01f);
  EXPECT_TRUE(fps->isGrounded);

  Script(w, "frame 1 axis Vertical 1\nat 1 axis Vertical 0\n");
  tw.RunSeconds(1.5);
  // The player scene walks at 5 units per second and stays on the floor.
  const Vec3 moved = player.Position() - Vec3(4.f, 0.f, -2.f);
  EXPECT_NEAR(moved.x, -5.f, 0.2f);
  EXPECT_NEAR(moved.z, 0.f, 0.02f);
  EXPECT_NEAR(moved.y, 0.f, 0.05f);
}

TEST(PlayerScene, AFullStickDeflectionTurnsAboutHalfWayRoundInASecond) {
  struct Case {
    const char* axis;
    float value;
    float yaw, pitch;  // degrees after one second
  };
  for (const Case c : {Case{"Joystick X", 1.f, 180.f, 0.f}, Case{"Joystick X", -0.25f, -45.f, 0.f},
                       Case{"Joystick Y", 0.25f, 0.f, -45.f}}) {
    SCOPED_TRACE(testing::Message() << c.axis << " " << c.value);
    TestWorld tw;
    World& w = tw.world;
    EmptyLevel(w);
    Floor(w);
    content::BuildPlayerScene(w);
    tw.RunFrames(2);
    FPS_Player_Controller* fps = ThePlayer(w);
    ASSERT_NE(fps, nullptr);
    Entity& player = fps->entity();
    Script(w, std::string("frame 1 axis \"") + c.axis + "\" " + std::to_string(c.value) + "\nframe 61 axis \"" +
                  c.axis + "\" 0\n");
    float turned = 0.f;
    for (int i = 0; i < 70; ++i) {
      const float before = Yaw(player);
      tw.RunFrame();
      float d = Yaw(player) - before;
      if (d > 180.f) d -= 360.f;
      if (d < -180.f) d += 360.f;
      turned += d;
    }
    EXPECT_NEAR(turned, c.yaw, 0.1f);
    EXPECT_NEAR(fps->yRotate, c.pitch, 0.1f);
  }
}

TEST(PlayerScene, InTheFirstLevelWalkingIntoThePitPutsThePlayerBackAndSaysSo) {
  TestWorld tw;
  World& w = tw.world;
  content::RegisterGameScenes(w.Builds());
  w.LoadSingleNow(content::kFirstLevel);
  tw.RunSeconds(1.1);
  EXPECT_TRUE(tw.HasLine("Loaded Scene: " + std::to_string(content::kFirstLevel)));
  EXPECT_TRUE(tw.HasLine("Loaded PlayerScene"));
  tw.RunFrame();
  FPS_Player_Controller* fps = ThePlayer(w);
  ASSERT_NE(fps, nullptr);
  Entity& player = fps->entity();
  EXPECT_NEAR(glm::distance(Flat(player.Position()), Vec3(-3.f, 0.f, -3.f)), 0.f, 0.02f);
  EXPECT_GT(player.Position().y, 0.5f);
  EXPECT_NEAR(Yaw(player), 45.f, 1e-3f);
  ASSERT_TRUE(fps->Messenger);
  // The level manager's intro is being typed; the notice will replace it.
  EXPECT_TRUE(fps->Messenger->IsTyping());

  Script(w, "frame 1 axis Vertical 1\n");
  float lowest = player.Position().y;
  bool reset = false;
  for (int i = 0; i < 60 * 8 && !reset; ++i) {
    tw.RunFrame();
    const Vec3 at = player.Position();
    // Back over the spawn point after having been below the level.
    if (lowest < -10.f && glm::distance(Flat(at), Vec3(-3.f, 0.f, -3.f)) < 0.3f) reset = true;
    lowest = std::min(lowest, at.y);
  }
  ASSERT_TRUE(reset);
  EXPECT_TRUE(fps->Messenger->IsTyping());
  EXPECT_EQ(fps->Messenger->entity().Get<UiText>()->text, "");
  // Put at the spawn point's own height, its feet are on the floor: it stands there, and
  // the notice types through to the end.
  Script(w, "frame 1 axis Vertical 0\n");
  tw.RunSeconds(3.4);
  EXPECT_NEAR(player.Position().y, 0.f, 0.01f);
  EXPECT_TRUE(fps->isGrounded);
  EXPECT_NEAR(glm::distance(Flat(player.Position()), Vec3(-3.f, 0.f, -3.f)), 0.f, 0.3f);
  EXPECT_EQ(fps->Messenger->entity().Get<UiText>()->text, "YOU WERE PUSHED THROUGH THE LEVEL");
}

namespace {

// The player scene's guns: after the start step the shotgun alone is shown, its animator
// is the first the player finds (ahead of the shake camera's), every model offers the
// three parameters, and a reload plays the click from the reload motion's event.
TEST(PlayerScene, ArmsTheShotgunWhoseAnimatorIsFoundFirstAndReloadsWithAClick) {
  TestWorld tw;
  World& w = tw.world;
  w.Builds().Add(5, "Small Level", [](World& world) {
    Floor(world);
    SpawnPoint(world, {0.f, 0.f, 0.f}, 0.f);
  });
  w.LoadSingleNow(5);
  content::BuildPlayerScene(w);
  tw.RunFrame();
  FPS_Player_Controller* fps = ThePlayer(w);
  ASSERT_NE(fps, nullptr);
  ASSERT_TRUE(fps->initialized);
  for (size_t i = 0; i < fps->GunList.size(); ++i) {
    ASSERT_TRUE(fps->GunList[i]) << i;
    EXPECT_EQ(fps->GunList[i]->ActiveSelf(), i == 0) << i;
    auto* animator = fps->GunList[i]->Get<Animator>();
    ASSERT_NE(animator, nullptr);
    for (const char* p : {"Speed", "Shoot", "WeaponReload"}) EXPECT_GE(animator->controller->FindParameter(p), 0) << p;
    EXPECT_TRUE(fps->GunTips[i]) << i;
    EXPECT_TRUE(fps->GunMuzzleParticles[i]) << i;
  }
  EXPECT_EQ(fps->currentGunAnimator(), fps->GunList[0]->Get<Animator>());
  fps->ShakyCam->SetActive(true);
  EXPECT_EQ(fps->currentGunAnimator(), fps->GunList[0]->Get<Animator>());
  EXPECT_EQ(fps->GunLabel->text, "Shotgun");
  EXPECT_TRUE(fps->Grenade && fps->Rocket && fps->Spike && fps->bloodParticle);

  auto* click = fps->GunList[0]->Get<SoundSource>();
  ASSERT_NE(click, nullptr);
  fps->GunAmmos[0] = 2;
  fps->currentAmmo = 2;
  Script(w, "frame 1 tap Reload\n");
  tw.RunFrame();
  EXPECT_EQ(fps->currentAmmo, 8);
  bool clicked = false;
  for (int i = 0; i < 90 && !clicked; ++i) {
    tw.RunFrame();
    clicked = click->IsPlaying();
  }
  EXPECT_TRUE(clicked);
}

}  // namespace

TEST(PlayerScene, ThePanelsOpenBelowTheMessageLine) {
  // A level's opening lines run on while the game is paused or over: no panel may hide them.
  TestWorld tw;
  content::BuildPlayerScene(tw.world);
  auto rectOf = [&](const std::string& name, Vec2 screen) {
    for (const auto& e : tw.world.Entities())
      if (e->Name() == name)
        if (const UiRect* r = e->Get<UiRect>()) return r->ScreenRect(screen);
    ADD_FAILURE() << "no widget " << name;
    return Rect{};
  };
  for (Vec2 screen : {Vec2(1280.f, 720.f), Vec2(1024.f, 768.f)}) {
    const float lineBottom = rectOf("Message Line", screen).max.y;
    for (const char* panel : {"PauseMenu", "OptionsPanel", "GameOver", "Victory"})
      EXPECT_GE(rectOf(panel, screen).min.y, lineBottom) << panel << " at " << screen.x << "x" << screen.y;
  }
}
