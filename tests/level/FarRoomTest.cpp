// The first level's far room with the real player scene: its props wake as the player
// steps in, its window scares the player who looks at it, its trap springs underfoot and
// hurts.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/GameScenes.h"
#include "level/AudioRandomize.h"
#include "level/ReflectionProbeUpdater.h"
#include "level/TorchAnimatedLight.h"
#include "level/TrapTrigger.h"
#include "level/WindowJumpScare.h"
#include "platform/audio/SoundSource.h"
#include "platform/geometry/MeshRenderer.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/Light.h"
#include "platform/render/ReflectionProbe.h"
#include "tests/level/TrapScene.h"

using namespace platform;
using game::FPS_Player_Controller;

namespace {

// Loads the first level from the game's own scene list and keeps the player found in it. `player`
// stays null if none turns up in time, so a test asserts on it before calling Place, which
// dereferences it.
struct FarRoom {
  TestWorld tw{3};
  World& w = tw.world;
  FPS_Player_Controller* player = nullptr;

  FarRoom() {
    content::RegisterGameScenes(w.Builds());
    // The load names a build index, so the scenes are registered first. The player need not exist
    // right after it: the loop below runs frames until one is found or the world's clock reaches 3
    // s, so a missing player ends in a null pointer and not in a hang.
    w.LoadSingleNow(content::kFirstLevel);
    while (!(player = w.FindFirst<FPS_Player_Controller>()) && w.Now() < 3.0) tw.RunFrame();
    tw.RunSeconds(0.5);
  }
  // Puts the player down at `feet` facing along +X, level.
  void Place(Vec3 feet) {
    // A yaw of 90 degrees turns the +Z facing of an unrotated player to +X.
    player->entity().SetPose(feet, Euler(0.f, 90.f, 0.f));
    // Setting the pose is instant, but triggers, the look ray and damage need frames to respond,
    // so what a test checks right after Place rests on these 0.2 s.
    tw.RunSeconds(0.2);
  }
  Entity& Window() {
    Entity* e = w.FindByTag("ScaryWindow");
    EXPECT_NE(e, nullptr);
    return *e;
  }
};

}  // namespace

TEST(FarRoom, TorchesAndBarrelsWakeWhenThePlayerStepsInThroughTheDoorway) {
  trapfix::SfxGuard guard;
  // SfxOn is static and outlives a test, so it is set here and not taken as an earlier test left
  // it.
  game::Options::SfxOn = true;
  FarRoom room;
  ASSERT_NE(room.player, nullptr);
  EXPECT_TRUE(room.w.FindAll<game::TorchAnimatedLight>().empty()) << "dark until the player comes";
  EXPECT_TRUE(room.w.FindAll<game::AudioRandomize>().empty());

  room.Place({19.f, 0.f, 0.f});
  const auto torches = room.w.FindAll<game::TorchAnimatedLight>();
  const auto props = room.w.FindAll<game::AudioRandomize>();
  ASSERT_EQ(torches.size(), 3u);
  ASSERT_EQ(props.size(), 2u);
  for (auto* prop : props) {
    auto* sound = prop->entity().Get<SoundSource>();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->IsPlaying()) << "creaks once just after waking";
    EXPECT_GE(sound->pitch, 0.85f);
    EXPECT_LE(sound->pitch, 1.1f);
  }
  // The torches flicker apart from each other.
  std::vector<float> before;
  // Baselines are stored in the order of `torches`, so index i below means the same torch.
  for (auto* t : torches) before.push_back(t->entity().Get<Light>()->intensity);
  room.tw.RunSeconds(0.5);
  for (size_t i = 0; i < torches.size(); ++i) {
    const float now = torches[i]->entity().Get<Light>()->intensity;
    EXPECT_NE(now, before[i]);
    EXPECT_GE(now, 1.5f);
    EXPECT_LE(now, 3.9f);
  }
  // Two torches read at the same instant must differ; torches flickering in step would pass the
  // loop above but fail here.
  EXPECT_NE(before[0], before[1]);
}

TEST(FarRoom, LookingAtTheWindowScaresOnceAndTheTrapBeforeItSpringsUnderfoot) {
  FarRoom room;
  ASSERT_NE(room.player, nullptr);
  Entity& window = room.Window();
  auto* scare = window.Get<game::WindowJumpScare>();
  ASSERT_NE(scare, nullptr);
  ASSERT_TRUE(scare->scaryImage && scare->scream);
  // Interactives is a mask with one bit per layer, while Layer() is a layer number, hence the
  // conversion before the AND.
  EXPECT_NE(room.player->Interactives & LayerBit(window.Layer()), 0u) << "on a layer the look ray sees";
  EXPECT_FALSE(scare->called);

  // Into the room, then up to the window, just short of the trap's switch.
  room.Place({19.f, 0.f, 0.f});
  // This stops 1.8 short in x of the spot that springs the trap further down, so the scare and the
  // trap are checked apart.
  room.Place({25.2f, 0.f, 2.5f});
  EXPECT_TRUE(scare->called);
  EXPECT_EQ(window.Get<MeshRenderer>()->material, scare->scaryImage);
  EXPECT_TRUE(scare->thisAudioSource->IsPlaying());
  auto* trap = room.w.FindByName("Spike Trap");
  ASSERT_NE(trap, nullptr);
  EXPECT_FALSE(trap->Get<game::TrapTrigger>()->hasBeenTriggered);

  // Read after the scare and before the step onto the trap, so that the loss measured below
  // belongs to the trap.
  const int health = room.player->currentHealth;
  room.Place({27.f, 0.f, 3.f});
  EXPECT_TRUE(trap->Get<game::TrapTrigger>()->hasBeenTriggered);
  // With the 0.2 s inside Place this makes 0.4 s on the trap. The exact match on health - 10 means
  // a second loss within that time would fail.
  room.tw.RunSeconds(0.2);
  EXPECT_GT(trap->FindChild("Spikes")->Position().y, -0.05f) << "the spikes are up";
  EXPECT_EQ(room.player->currentHealth, health - 10) << "and through the player's feet";
}

TEST(FarRoom, TheProbeRendersEverySixthFrame) {
  FarRoom room;
  auto* updater = room.w.FindFirst<game::ReflectionProbeUpdater>();
  ASSERT_NE(updater, nullptr);
  auto* probe = updater->entity().Get<ReflectionProbe>();
  ASSERT_NE(probe, nullptr);
  // The probe may have rendered while the level was loading, so the difference is what counts. 60
  // frames in a row hold ten multiples of six wherever in the cycle they begin: 60 / 6 = 10.
  const int before = probe->RenderCount();
  room.tw.RunFrames(60);
  EXPECT_EQ(probe->RenderCount() - before, 10);
}

TEST(FarRoom, TorchesFlickerAndTheProbeRendersOnWhileTheGameIsPaused) {
  FarRoom room;
  ASSERT_NE(room.player, nullptr);
  room.Place({19.f, 0.f, 0.f});  // wakes the torches
  const auto torches = room.w.FindAll<game::TorchAnimatedLight>();
  ASSERT_EQ(torches.size(), 3u);
  auto* probe = room.w.FindFirst<ReflectionProbe>();
  ASSERT_NE(probe, nullptr);

  room.player->HandlePause();
  ASSERT_TRUE(room.player->isPaused);
  std::vector<float> before, angles;
  for (auto* t : torches) {
    before.push_back(t->entity().Get<Light>()->intensity);
    angles.push_back(t->angle);
  }
  const int renders = probe->RenderCount();
  room.tw.RunFrames(60);
  // Checked again after the frames, since the results below mean something only if the pause
  // lasted throughout.
  ASSERT_TRUE(room.player->isPaused);
  for (size_t i = 0; i < torches.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(torches[i]->entity().Get<Light>()->intensity, before[i]);
    // The angle must grow by the plain frame time: 60 frames of 1/60 s add 1.0. A clock stopped by
    // the pause would leave the difference at 0.
    EXPECT_NEAR(torches[i]->angle - angles[i], 60.f * room.tw.frameTime, 1e-3f) << "the frame time runs on";
  }
  EXPECT_EQ(probe->RenderCount() - renders, 10);
}
