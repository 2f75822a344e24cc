// The pause toggle and the panels' buttons, reached from the keyboard, the mouse, a
// gamepad and touch through the input service and the UI event system, on the real
// player scene in a small level with a manager and a zombie.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "enemies/Enemy.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"
#include "tests/player/GameFixture.h"
#include "tests/player/ZombieLevel.h"

using namespace platform;
using namespace gamefix;

namespace {

// One zombie, 12 units along +Z, and the real player scene, with input fed straight into the input
// service. The references depend on member order: tw, then w, then input.
struct Level {
  TestWorld tw;
  World& w = tw.world;
  Input& input = w.Service<Input>();
  FPS_Player_Controller* fps = nullptr;
  game::Enemy* zombie = nullptr;

  Level() {
    zombie = BuildZombieLevel(tw, {Vec3(0.f, 0.f, 12.f)}).front();
    fps = w.FindFirst<FPS_Player_Controller>();
  }
  // A name that isn't found also gives false, so a misspelt name would pass an EXPECT_FALSE. The
  // last test of this file guards the names of the menus and buttons.
  bool Shown(const char* name) const {
    Entity* e = w.FindByName(name);
    return e && e->ActiveInHierarchy();
  }
  Entity* Selected() const { return fps->eventSystem->Selected(); }
  // Also an entity that is switched off.
  Entity* Named(const char* name) const {
    // Walks the whole entity list instead of using FindByName, so that hidden panels and their
    // buttons are found too. The first match wins.
    for (const auto& e : w.Entities())
      if (e->Name() == name) return e.get();
    return nullptr;
  }
  // The name must belong to an entity with a UiRect; nothing is checked before it is dereferenced.
  Vec2 CentreOf(const char* name) const {
    const Vec2 screen = w.Service<UiCanvas>().ScreenSize();
    return Named(name)->Get<UiRect>()->ScreenRect(screen).Center();
  }
  // Held for one frame, then let go.
  void Tap(const std::function<void(bool)>& hold) {
    // The frame after the release is needed as well: it lets the input see the control up, so that
    // the next Tap counts as a new press.
    hold(true);
    tw.RunFrame();
    hold(false);
    tw.RunFrame();
  }
};

// hold is called with true to press and with false to let go, and has to undo on release exactly
// what it did on press.
struct Device {
  const char* name;
  std::function<void(Level&, bool)> hold;
};

// What "Pause" is on each device.
const Device kPauseInputs[] = {
    {"keyboard Escape", [](Level& l, bool down) { l.input.SetKey(Key::Escape, down); }},
    {"gamepad start", [](Level& l, bool down) { l.input.SetPadButton(PadButton::Start, down); }},
    {"touch pause button",
     [](Level& l, bool down) {
       // Down and up must name the same finger, or the touch would stay held.
       if (down)
         l.input.Touch().FingerDown(7, TouchControls::LayoutOf(TouchControls::Button::Pause).centre);
       else
         l.input.Touch().FingerUp(7);
     }},
};

TEST(Pause, EveryDevicesPauseOpensThePauseMenuFreezesTheEnemiesAndClosesItAgain) {
  for (const Device& d : kPauseInputs) {
    SCOPED_TRACE(d.name);
    // A fresh level for each device keeps one device's pause state from reaching the next.
    Level l;
    ASSERT_NE(l.fps, nullptr);
    EXPECT_FALSE(l.input.CursorVisible());
    EXPECT_TRUE(l.input.CursorLocked());
    EXPECT_FALSE(l.Shown("PauseMenu"));
    // This panel is already active during play, so it tells nothing about the pause; PauseMenu is
    // the one that changes.
    EXPECT_TRUE(l.Shown("PauseMenuPanel"));

    l.Tap([&](bool down) { d.hold(l, down); });
    EXPECT_TRUE(l.fps->isPaused);
    EXPECT_TRUE(l.Shown("PauseMenu"));
    EXPECT_FALSE(l.Shown("OptionsPanel"));
    EXPECT_TRUE(l.input.CursorVisible());
    EXPECT_FALSE(l.input.CursorLocked());
    EXPECT_TRUE(l.zombie->IsPaused());
    // Opening the menu has to select a button, since Enter and the gamepad's A act on the
    // selection and not on a position.
    ASSERT_NE(l.Selected(), nullptr);
    EXPECT_EQ(l.Selected()->Name(), "ResumeButton");

    l.Tap([&](bool down) { d.hold(l, down); });
    EXPECT_FALSE(l.fps->isPaused);
    EXPECT_FALSE(l.Shown("PauseMenu"));
    EXPECT_FALSE(l.input.CursorVisible());
    EXPECT_TRUE(l.input.CursorLocked());
    EXPECT_FALSE(l.zombie->IsPaused());
  }
}

TEST(Pause, TheResumeButtonClosesThePauseFromEveryDevice) {
  struct Press {
    const char* name;
    std::function<void(Level&, bool)> hold;
  };
  // The first two presses rely on Resume being selected when the menu opens; the last two rely on
  // the pointer lying over the button.
  const Press presses[] = {
      {"keyboard Enter", [](Level& l, bool down) { l.input.SetKey(Key::Enter, down); }},
      {"gamepad A", [](Level& l, bool down) { l.input.SetPadButton(PadButton::A, down); }},
      {"mouse click",
       [](Level& l, bool down) {
         // This runs again on release, when the press may already have hidden the menu. CentreOf
         // still finds the button because it looks through inactive entities as well.
         l.input.SetMousePosition(l.CentreOf("ResumeButton"));
         l.input.SetMouseButton(0, down);
       }},
      {"touch tap",
       [](Level& l, bool down) {
         // A tap uses the mouse position as its place, so the position has to be set along with
         // it.
         l.input.SetMousePosition(l.CentreOf("ResumeButton"));
         l.input.SetTouchTap(down);
       }},
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(p.name);
    Level l;
    l.Tap([&](bool down) { l.input.SetKey(Key::Escape, down); });
    ASSERT_TRUE(l.fps->isPaused);
    l.Tap([&](bool down) { p.hold(l, down); });
    EXPECT_FALSE(l.fps->isPaused);
    EXPECT_FALSE(l.Shown("PauseMenu"));
    EXPECT_TRUE(l.input.CursorLocked());
    EXPECT_FALSE(l.zombie->IsPaused());
  }
}

TEST(Pause, TheOptionsButtonSwapsInTheOptionsPanelAndBackReturns) {
  Level l;
  l.Tap([&](bool down) { l.input.SetKey(Key::Escape, down); });
  // Down once from Resume to Options, then press it.
  l.Tap([&](bool down) { l.input.SetKey(Key::Down, down); });
  ASSERT_NE(l.Selected(), nullptr);
  EXPECT_EQ(l.Selected()->Name(), "OptionsButton");
  l.Tap([&](bool down) { l.input.SetKey(Key::Enter, down); });
  EXPECT_TRUE(l.Shown("OptionsPanel"));
  EXPECT_FALSE(l.Shown("PauseMenu"));
  EXPECT_TRUE(l.fps->isPaused);
  ASSERT_NE(l.Selected(), nullptr);
  EXPECT_EQ(l.Selected()->Name(), "OptionsBackButton");
  // Enter alone is enough, because opening the options has moved the selection to the back button.
  l.Tap([&](bool down) { l.input.SetKey(Key::Enter, down); });
  EXPECT_FALSE(l.Shown("OptionsPanel"));
  EXPECT_TRUE(l.Shown("PauseMenu"));
  ASSERT_NE(l.Selected(), nullptr);
  // Coming back selects Resume and not the Options button that was used, which is why the next
  // steps press Down again before Enter.
  EXPECT_EQ(l.Selected()->Name(), "ResumeButton");
  // Escape from the options panel closes everything.
  l.Tap([&](bool down) { l.input.SetKey(Key::Down, down); });
  l.Tap([&](bool down) { l.input.SetKey(Key::Enter, down); });
  ASSERT_TRUE(l.Shown("OptionsPanel"));
  // A single Escape must leave both panels and the pause, without stopping at the pause menu on
  // the way.
  l.Tap([&](bool down) { l.input.SetKey(Key::Escape, down); });
  EXPECT_FALSE(l.Shown("OptionsPanel"));
  EXPECT_FALSE(l.Shown("PauseMenu"));
  EXPECT_FALSE(l.fps->isPaused);
}

TEST(Pause, AChasingZombieStandsStillWhilePausedAndGoesOnAfter) {
  Level l;
  // The chase is set up by hand, so the test doesn't depend on the zombie noticing the player.
  l.zombie->PlayerDetected();
  l.zombie->currentZombieState = game::Enemy::ZombieState::Chasing;
  // Gives the straight-line distance between start and end, not the length of the path.
  const auto moved = [&](double seconds) {
    const Vec3 from = l.zombie->entity().Position();
    l.tw.RunSeconds(seconds);
    return Distance(from, l.zombie->entity().Position());
  };
  EXPECT_GT(moved(1.0), 0.5f);
  l.Tap([&](bool down) { l.input.SetKey(Key::Escape, down); });
  EXPECT_TRUE(l.zombie->IsPaused());
  // The result is dropped on purpose: the zombie may slide a little while it slows down. Only the
  // two seconds after that must show no movement.
  moved(0.5);  // braking
  EXPECT_LT(moved(2.0), 1e-3f);
  l.Tap([&](bool down) { l.input.SetKey(Key::Escape, down); });
  EXPECT_GT(moved(1.0), 0.5f);
}

TEST(Pause, EveryNamedButtonOfThePanelsIsThere) {
  Level l;
  for (const char* name : {"PauseMenu", "ResumeButton", "OptionsButton", "PauseRestartButton", "PauseMainMenuButton",
                           "PauseQuitButton", "PauseAdButton", "GameOver", "RestartButton", "GameOverMainMenuButton",
                           "GameOverQuitButton", "Victory", "RestartWinButton", "VictoryMainMenuButton",
                           "VictoryQuitButton", "OptionsPanel", "OptionsBackButton", "Darkness"}) {
    SCOPED_TRACE(name);
    // Named is used because most of these are hidden during play, where Shown would report false.
    EXPECT_NE(l.Named(name), nullptr);
  }
  EXPECT_TRUE(l.fps->Options == l.Named("OptionsPanel"));
}

}  // namespace
