// The scary window, set off by the real player's look ray: it changes to its scary image
// and screams once, however long the player keeps looking.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "level/WindowJumpScare.h"
#include "platform/audio/SoundSource.h"
#include "platform/audio/Synth.h"
#include "platform/geometry/Material.h"
#include "platform/geometry/Mesh.h"
#include "platform/geometry/MeshRenderer.h"
#include "tests/player/GameFixture.h"

using namespace platform;
using namespace gamefix;

namespace {

constexpr int kWindowLayer = 11;

struct ScareScene {
  TestWorld tw;
  World& w = tw.world;
  Player p;
  std::shared_ptr<Material> glass = std::make_shared<Material>("Glass", Color(0.2f, 0.3f, 0.4f, 1.f));
  std::shared_ptr<Material> face = std::make_shared<Material>("Face", Color(0.9f, 0.1f, 0.1f, 1.f));
  std::shared_ptr<const SoundClip> scream = synth::Sweep(900.f, 300.f, 2.f);

  // The player stands at the origin facing +Z, its head camera at (0, 1.7, 0).
  ScareScene() {
    EmptyLevel(w);
    Floor(w);
    SpawnPoint(w, {0.f, 0.f, 0.f}, 0.f);
    p = MakePlayer(w);
    p.fps->Interactives = LayerMaskOf(kWindowLayer);
    Settle(tw, p);
  }
  // A pane at head height, `distance` ahead of the head camera along +Z, shifted `side`.
  game::WindowJumpScare& Window(float distance, float side = 0.f, bool renderer = true) {
    Entity& e = w.CreateEntity("Window");
    e.SetPosition({side, 1.7f, distance});
    e.SetTag("ScaryWindow");
    e.SetLayer(kWindowLayer);
    e.Add<BoxCollider>(Vec3(1.f, 1.f, 0.1f));
    if (renderer) e.Add<MeshRenderer>(Mesh::Box(Vec3(1.f, 1.f, 0.1f)), glass);
    auto& scare = e.Add<game::WindowJumpScare>();
    scare.scaryImage = face;
    scare.scream = scream;
    return scare;
  }
  static const Material* Shown(const game::WindowJumpScare& s) {
    return s.entity().Get<MeshRenderer>()->material.get();
  }
};

}  // namespace

TEST(WindowJumpScare, StartStepTakesTheRendererAndAddsAQuietScreamSource) {
  ScareScene s;
  auto& scare = s.Window(20.f);  // out of the look ray's reach
  s.tw.RunFrame();
  ASSERT_TRUE(scare.thisRenderer);
  EXPECT_EQ(scare.thisRenderer.get(), scare.entity().Get<MeshRenderer>());
  ASSERT_TRUE(scare.thisAudioSource);
  EXPECT_EQ(scare.thisAudioSource->clip, s.scream);
  EXPECT_FALSE(scare.thisAudioSource->loop);
  EXPECT_FALSE(scare.thisAudioSource->playOnStart);
  s.tw.RunSeconds(1.0);
  EXPECT_FALSE(scare.thisAudioSource->IsPlaying());
  EXPECT_FALSE(scare.called);
  EXPECT_EQ(ScareScene::Shown(scare), s.glass.get());
}

TEST(WindowJumpScare, ScaresOnceHoweverLongThePlayerLooks) {
  ScareScene s;
  auto& ahead = s.Window(3.f);
  auto& aside = s.Window(3.f, 4.f);  // in reach but not under the view centre
  s.tw.RunFrame();
  EXPECT_TRUE(ahead.called);
  EXPECT_EQ(ScareScene::Shown(ahead), s.face.get());
  ASSERT_TRUE(ahead.thisAudioSource->IsPlaying());
  // A second of looking on: the scream plays on from its start, never restarted.
  s.tw.RunSeconds(1.0);
  EXPECT_NEAR(ahead.thisAudioSource->Time(), 1.0, 0.05);
  EXPECT_EQ(ahead.thisAudioSource->VoiceCount(), 1);
  // After the scream has ended, looking on does not bring it back.
  s.tw.RunSeconds(1.5);
  EXPECT_FALSE(ahead.thisAudioSource->IsPlaying());
  EXPECT_EQ(ScareScene::Shown(ahead), s.face.get());
  EXPECT_FALSE(aside.called);
  EXPECT_EQ(ScareScene::Shown(aside), s.glass.get());
  EXPECT_FALSE(aside.thisAudioSource->IsPlaying());
}

TEST(WindowJumpScare, OnlyWithinTheLookRaysReach) {
  struct Case {
    float distance;
    bool scared;
  };
  for (const Case c : {Case{4.8f, true}, Case{5.3f, false}}) {
    SCOPED_TRACE(c.distance);
    ScareScene s;
    auto& scare = s.Window(c.distance);
    s.tw.RunFrames(5);
    EXPECT_EQ(scare.called, c.scared);
  }
}

TEST(WindowJumpScare, WithoutARendererItStillScreamsOnce) {
  ScareScene s;
  auto& scare = s.Window(3.f, 0.f, false);
  s.tw.RunFrames(30);
  EXPECT_TRUE(scare.called);
  EXPECT_FALSE(scare.thisRenderer);
  EXPECT_NEAR(scare.thisAudioSource->Time(), 29.0 / 60.0, 0.02);
}
