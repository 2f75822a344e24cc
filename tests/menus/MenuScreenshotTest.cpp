// Reads the screenshots of the menus: the main menu (the banner at the top, the title, the
// start button selected with the others beside it, the rights line, the lit crypt behind
// them) and, just before the level loads, its fade over all of it; the pause panel over
// the level; the options panel showing what the run before stored through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/GameScenes.h"
#include "content/PlayerMenus.h"
#include "platform/core/TestWorld.h"
#include "platform/ui/UiRect.h"
#include "tests/endtoend/ScreenshotImage.h"

using namespace platform;
using shots::Image;

namespace {

std::string Png(const char* name) { return shots::Png("DS_MENU_PNG_DIR", name); }

// Where the menu scene lays out a widget on a screen of this size.
Rect RectOf(const char* name, Vec2 screen) {
  // Builds the whole menu scene in a world of its own just to ask for one layout. The rectangle is
  // returned by value, so it outlives that world. An unknown name fails the test and gives an
  // empty rectangle.
  TestWorld tw;
  content::RegisterGameScenes(tw.world.Builds());
  tw.world.LoadSingleNow(content::kMainMenu);
  Entity* e = tw.world.FindByName(name);
  EXPECT_NE(e, nullptr) << name;
  return e ? e->Get<UiRect>()->ScreenRect(screen) : Rect{};
}

// Widens a rectangle on all four sides, to take in a selection ring drawn outside the button's
// edge.
Rect Grown(Rect r, float by) { return {r.min - Vec2(by), r.max + Vec2(by)}; }

// Counts the pixels in r that satisfy pick; the corners are cut to whole pixels.
template <class Pick>
int Count(const Image& img, Rect r, Pick pick) {
  return img.Find(pick, static_cast<int>(r.min.x), static_cast<int>(r.min.y), static_cast<int>(r.max.x),
                  static_cast<int>(r.max.y))
      .count;
}

// The warm cream of the lettering. Red must exceed blue by 0.1, so (0.9, 0.85, 0.7) counts while
// pure white does not.
bool Ink(Vec3 c) { return c.r > 0.7f && c.g > 0.65f && c.b > 0.45f && c.r > c.b + 0.1f; }
// The yellow of the selection ring. Blue stays below 0.45, where Ink wants more than that, so no
// pixel counts as both.
bool Highlight(Vec3 c) { return c.r > 0.85f && c.g > 0.7f && c.b < 0.45f; }
bool Plate(Vec3 c) { return std::abs(c.r - 0.18f) < 0.06f && std::abs(c.g - 0.2f) < 0.06f && std::abs(c.b - 0.24f) < 0.06f; }
bool Banner(Vec3 c) { return c.r > 0.75f && c.g > 0.75f && c.b > 0.75f; }


}  // namespace

TEST(MenuScreenshot, ShowsTheBannerTitleButtonsAndRightsLineOverTheCrypt) {
  Image img;
  ASSERT_TRUE(img.Load(Png("menu.png"))) << Png("menu.png");
  const Vec2 screen(static_cast<float>(img.w), static_cast<float>(img.h));
  const int bannerRows = img.h / 10;
  // Two rows are left out at the lower edge, and four fifths of the rest must be bright, which
  // leaves room for lettering. At 1280 by 720 that means 72 banner rows, 70 of them checked, and
  // more than 71680 bright pixels.
  EXPECT_GT(Count(img, Rect{Vec2(0.f), Vec2(screen.x, static_cast<float>(bannerRows) - 2.f)}, Banner),
            img.w * (bannerRows - 2) * 8 / 10)
      << "the banner advert across the top";
  EXPECT_GT(Count(img, RectOf("Title", screen), Ink), 2000);
  EXPECT_GT(Count(img, RectOf("Rights Line", screen), [](Vec3 c) { return c.r > 0.5f && c.g > 0.5f; }), 150);
  for (const char* button : {"Start", "Quit", "Website", "Community"}) {
    SCOPED_TRACE(button);
    const Rect r = RectOf(button, screen);
    const int area = static_cast<int>(r.Width() * r.Height());
    // Half the area is enough, since the label covers part of the plate.
    EXPECT_GT(Count(img, r, Plate), area / 2) << "its plate";
    EXPECT_GT(Count(img, r, Ink), 100) << "its label";
    // A selected button needs more than 400 ring pixels. The others may have up to 19, so a few
    // stray yellow pixels from the scene behind do not fail them.
    const int ring = Count(img, Grown(r, 4.f), Highlight);
    if (std::string(button) == "Start") {
      EXPECT_GT(ring, 400) << "selected";
    } else {
      EXPECT_LT(ring, 20) << "not selected";
    }
  }
  EXPECT_GT(img.MeanLuma(bannerRows), 0.06) << "the torch-lit crypt behind the menu";
}

TEST(MenuScreenshot, TheFadeDarkensEverythingBeforeTheLevelLoads) {
  Image menu, fading;
  ASSERT_TRUE(menu.Load(Png("menu.png")));
  ASSERT_TRUE(fading.Load(Png("menu_fade.png")));
  const int bannerRows = fading.h / 10;
  const Vec2 screen(static_cast<float>(fading.w), static_cast<float>(fading.h));
  // Relative to the unfaded picture, so the check does not depend on how bright the crypt is: a
  // mean of 0.08 there allows less than 0.02 here.
  EXPECT_LT(fading.MeanLuma(bannerRows), menu.MeanLuma(bannerRows) * 0.25);
  EXPECT_LT(Count(fading, RectOf("Title", screen), Ink), 50) << "the title is under the overlay";
}

namespace {
// Where the player scene lays out a widget, panels hidden or not.
Rect PlayerRectOf(const char* name, Vec2 screen) {
  // Builds the player scene straight into an empty world, with no level around it, because only
  // the panel's layout matters.
  TestWorld tw;
  content::BuildPlayerScene(tw.world);
  Entity* e = content::FindEntityNamed(tw.world, name);
  EXPECT_NE(e, nullptr) << name;
  return e ? e->Get<UiRect>()->ScreenRect(screen) : Rect{};
}

bool SliderFill(Vec3 c) { return std::abs(c.r - 0.55f) < 0.06f && std::abs(c.g - 0.6f) < 0.06f && std::abs(c.b - 0.7f) < 0.06f; }
}  // namespace

TEST(MenuScreenshot, ThePausePanelOpensOverTheLevelWithResumeSelected) {
  Image img;
  ASSERT_TRUE(img.Load(Png("pause.png"))) << Png("pause.png");
  const Vec2 screen(static_cast<float>(img.w), static_cast<float>(img.h));
  EXPECT_GT(Count(img, PlayerRectOf("PauseMenu Title", screen), Ink), 500) << "PAUSED";
  for (const char* button : {"ResumeButton", "OptionsButton", "PauseRestartButton", "PauseMainMenuButton",
                             "PauseQuitButton", "PauseAdButton"}) {
    SCOPED_TRACE(button);
    const Rect r = PlayerRectOf(button, screen);
    EXPECT_GT(Count(img, r, Ink), 100) << "its label";
    // The same ring limits as for the main menu: exactly one button, Resume, may look selected
    // when the panel opens.
    const int ring = Count(img, Grown(r, 4.f), Highlight);
    if (std::string(button) == "ResumeButton") {
      EXPECT_GT(ring, 400) << "selected";
    } else {
      EXPECT_LT(ring, 20) << "not selected";
    }
  }
}

TEST(MenuScreenshot, TheOptionsPanelShowsTheValuesStoredByTheRunBefore) {
  Image img;
  ASSERT_TRUE(img.Load(Png("options.png"))) << Png("options.png");
  const Vec2 screen(static_cast<float>(img.w), static_cast<float>(img.h));
  struct Case {
    const char* slider;
    // The share of the range that lies below the value: (28.75 - 5) / 95 is 0.25, and (64.5 - 5) /
    // 95 is about 0.63.
    float fraction;  // of 5..100: 28.75 and 64.5, set by the run before
  };
  for (const Case c : {Case{"MouseSlider", 0.25f}, Case{"ControllerSlider", 59.5f / 95.f}}) {
    SCOPED_TRACE(c.slider);
    const Rect r = PlayerRectOf(c.slider, screen);
    // A band two pixels high through the slider's middle, so fill-coloured pixels elsewhere in its
    // rectangle do not count.
    const Rect row{Vec2(r.min.x, r.Center().y - 1.f), Vec2(r.max.x, r.Center().y + 1.f)};
    const auto found = img.Find(SliderFill, static_cast<int>(row.min.x), static_cast<int>(row.min.y),
                                static_cast<int>(row.max.x), static_cast<int>(row.max.y));
    // Without any fill pixel the right edge below would mean nothing, so the test stops here.
    ASSERT_GT(found.count, 0);
    // The last filled column plus one is the fill's right edge. For a slider 200 wide starting at
    // x 100, a quarter ends at column 149, and 150 - 100 gives the expected 50, within 4 pixels.
    EXPECT_NEAR(static_cast<float>(found.right + 1) - r.min.x, r.Width() * c.fraction, 4.f);
  }
  for (const char* name : {"MusicSwitch", "SfxSwitch", "OptionsBackButton", "OptionsPanel Title"})
    EXPECT_GT(Count(img, PlayerRectOf(name, screen), Ink), 100) << name;
}
