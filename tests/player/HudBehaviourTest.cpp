// What the player scene's HUD pieces do by themselves: a pickup message rises, fades and
// goes; the blood overlay flashes on a hit and clears; "Darkness" fades to black on
// "FadeOut" and is drawn over everything.
#include <gtest/gtest.h>

#include "content/GameScenes.h"
#include "platform/animation/Animator.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "tests/player/GameFixture.h"

using namespace platform;
using namespace gamefix;

namespace {

// Builds the real player scene over a bare floor and runs one frame before looking up the
// controller. The member order matters: w is bound to tw.world, so tw has to be constructed first.
// fps stays null if the scene holds no controller.
struct Scene {
  TestWorld tw;
  World& w = tw.world;
  FPS_Player_Controller* fps = nullptr;
  Scene() {
    EmptyLevel(w);
    Floor(w);
    content::BuildPlayerScene(w);
    tw.RunFrame();
    fps = w.FindFirst<FPS_Player_Controller>();
  }
};

TEST(HudBehaviour, APickupMessageRisesFadesAndRemovesItself) {
  Scene s;
  ASSERT_NE(s.fps, nullptr);
  Entity& root = *s.fps->PickUpMessagesRoot;
  s.fps->PickUpMessageSpawn("first");
  // The half second between the two spawns sets their ages apart, so that one run shows a risen
  // message beside a fresh one.
  s.tw.RunSeconds(0.5);
  s.fps->PickUpMessageSpawn("second");
  ASSERT_EQ(root.Children().size(), 2u);
  Entity& first = *root.Children()[0];
  Entity& second = *root.Children()[1];
  EXPECT_EQ(first.Get<UiText>()->text, "first");
  EXPECT_EQ(second.Get<UiText>()->text, "second");
  s.tw.RunFrame();
  // Under the root, in its place at first, then higher up every frame.
  const Rect rootRect = root.Get<UiRect>()->ScreenRect(s.w.Service<UiCanvas>().ScreenSize());
  // Screen y grows downwards, so the message that has risen further has the smaller y. The second
  // is only a frame old and must still be within two pixels of the root's centre.
  const float firstY = first.Get<UiRect>()->ScreenRect(s.w.Service<UiCanvas>().ScreenSize()).Center().y;
  const float secondY = second.Get<UiRect>()->ScreenRect(s.w.Service<UiCanvas>().ScreenSize()).Center().y;
  EXPECT_LT(firstY, secondY) << "the older one has risen further";
  EXPECT_NEAR(secondY, rootRect.Center().y, 2.f);
  EXPECT_FLOAT_EQ(first.Get<UiText>()->color.a, 1.f) << "not fading yet";

  // The messages destroy themselves, which would leave the plain references dangling. A Ref tests
  // false once its entity is gone, so the checks below go through these.
  Ref<Entity> older(first), newer(second);
  s.tw.RunSeconds(1.2);  // 1.7 s old: fading
  ASSERT_TRUE(older);
  EXPECT_GT(older->Get<UiText>()->color.a, 0.f);
  EXPECT_LT(older->Get<UiText>()->color.a, 0.6f);
  s.tw.RunSeconds(0.4);  // 2.1 s old: gone; the other stays a while
  EXPECT_FALSE(older);
  EXPECT_TRUE(newer);
  // The second message is half a second younger: 1.2 + 0.4 + 0.5 makes it 2.1 s old here, the age
  // at which the first was gone.
  s.tw.RunSeconds(0.5);
  EXPECT_FALSE(newer);
  EXPECT_TRUE(root.Children().empty());
}

TEST(HudBehaviour, TheBloodOverlayFlashesOnAHitAndClears) {
  Scene s;
  ASSERT_TRUE(s.fps->BloodDisplay);
  Entity& overlay = s.fps->BloodDisplay->entity();
  ASSERT_FALSE(overlay.Children().empty());
  UiImage& band = *overlay.Children().front()->Get<UiImage>();
  s.tw.RunFrames(2);
  EXPECT_FALSE(band.Enabled()) << "clear before any hit";
  // The second round shows that the overlay can flash again after it has cleared and been
  // disabled.
  for (int hit = 0; hit < 2; ++hit) {
    SCOPED_TRACE(hit);
    s.fps->TakeDamage(5);
    s.tw.RunFrames(2);
    EXPECT_TRUE(band.Enabled());
    const float flash = band.color.a;
    EXPECT_GT(flash, 0.3f);
    s.tw.RunSeconds(0.3);
    EXPECT_LT(band.color.a, flash) << "fading";
    s.tw.RunSeconds(0.5);
    EXPECT_FALSE(band.Enabled()) << "clear again";
  }
}

TEST(HudBehaviour, DarknessFadesToBlackOverASecondOnFadeOutAndCoversEverything) {
  Scene s;
  Entity* darkness = s.w.FindByName("Darkness");
  ASSERT_NE(darkness, nullptr);
  auto* animator = darkness->Get<Animator>();
  ASSERT_NE(animator, nullptr);
  UiImage& image = *darkness->Get<UiImage>();
  s.tw.RunFrames(2);
  EXPECT_FALSE(image.Enabled()) << "clear while playing";
  animator->SetTrigger("FadeOut");
  // Alpha follows the elapsed time: about 0.5 after half a second, exactly 1 after 1.1 s, and
  // still 1 a second later.
  s.tw.RunSeconds(0.5);
  EXPECT_NEAR(image.color.a, 0.5f, 0.1f);
  s.tw.RunSeconds(0.6);
  EXPECT_FLOAT_EQ(image.color.a, 1.f);
  s.tw.RunSeconds(1.0);
  EXPECT_FLOAT_EQ(image.color.a, 1.f) << "stays black";
  UiCanvas& canvas = s.w.Service<UiCanvas>();
  canvas.Build();
  const auto& commands = canvas.Commands();
  ASSERT_FALSE(commands.empty());
  // Commands are drawn in list order, so the last one lies on top. It is matched by the address of
  // its source image, and its rectangle must span the whole screen.
  EXPECT_EQ(commands.back().source, &image);
  const Vec2 screen = canvas.ScreenSize();
  EXPECT_EQ(commands.back().rect.min, Vec2(0.f));
  EXPECT_EQ(commands.back().rect.max, screen);
}

}  // namespace
