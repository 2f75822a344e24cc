// The game's own menu scene driven the way players drive it, through SDL events into the
// input service and the event system: keyboard arrows and Enter, the gamepad's d-pad,
// stick and A, the mouse, and a touch tap.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameScenes.h"
#include "enemies/Enemy.h"
#include "menus/MainMenu.h"
#include "menus/MainMenuCamera.h"
#include "platform/app/Application.h"
#include "platform/geometry/RenderSettings.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"
#include "tests/menus/MenuEvents.h"
#include "tests/menus/MenuFixture.h"

using namespace platform;
using namespace menufix;

namespace {

// On SDL's vertical stick axis positive means down. The tests use 30000 of 32767, a nearly full
// push, and 0 for letting go.
SDL_Event Stick(Sint16 y) { return PadAxisEvent(SDL_CONTROLLER_AXIS_LEFTY, y); }

// Unlike the fixture of the main menu tests, this loads the game's registered menu scene, so
// names, layout and links are the real ones.
struct MenuScene {
  TestWorld tw;
  World& w = tw.world;
  Input& input = w.Service<Input>();
  std::vector<std::string> opened;
  int levelBuilds = 0;

  MenuScene() {
    w.Service<Application>().SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    content::RegisterGameScenes(w.Builds());
    // Added after the game's scenes, so that index 2 leads to the counting scene and a start press
    // does not build a whole level.
    CountingScene(w, 2, levelBuilds);  // the level the start draw opens
    w.LoadSingleNow(content::kMainMenu);
    // One frame lets the scene's start steps run, so each test begins with the start button
    // already selected.
    tw.RunFrame();
  }
  // An event between two frames, then a frame that reads it, then the release.
  void Tap(const SDL_Event& down, const SDL_Event& up) {
    // Press and release go to separate frames. Sent together they could cancel out before a frame
    // saw the press, and without the release the next tap would not count as a new one.
    input.HandleEvent(down);
    tw.RunFrame();
    input.HandleEvent(up);
    tw.RunFrame();
  }
  std::string Selected() const {
    Entity* e = w.FindFirst<EventSystem>()->Selected();
    return e ? e->Name() : "";
  }
  // Worked out from the widget's layout and the current screen size, so the pointer tests hold no
  // coordinates that a layout change would break.
  Vec2 CentreOf(const char* name) const {
    return w.FindByName(name)->Get<UiRect>()->ScreenRect(w.Service<UiCanvas>().ScreenSize()).Center();
  }
  bool Quitting() { return w.Service<Application>().QuitRequested(); }
};

}  // namespace

TEST(MainMenuScene, HoldsTheMenuItsCameraRigZombiesAndButtons) {
  MenuScene m;
  auto* camera = m.w.FindFirst<game::MainMenuCamera>();
  ASSERT_NE(camera, nullptr);
  // The camera's list has to cover all enemies of the scene; one added to the scene but not to the
  // list makes the counts differ.
  EXPECT_EQ(camera->zombies.size(), m.w.FindAll<game::Enemy>().size());
  EXPECT_GE(camera->zombies.size(), 2u);
  for (const char* name : {"Start", "Quit", "Website", "Community", "Rights Line", "Title", "Message Line"})
    EXPECT_NE(m.w.FindByName(name), nullptr) << name;
  EXPECT_EQ(m.Selected(), "Start") << "the start button is where a keyboard or pad begins";
  EXPECT_FALSE(m.input.CursorLocked());
  EXPECT_TRUE(m.w.FindFirst<game::MainMenu>()->FadeAnimation);
}

TEST(MainMenuScene, KeyboardAndGamepadMoveTheSelectionAndPress) {
  struct Case {
    const char* name;
    SDL_Event downPress, downRelease, upPress, upRelease, submitPress, submitRelease;
  };
  const Case cases[] = {
      {"arrows and Enter", KeyEvent(SDL_SCANCODE_DOWN, true), KeyEvent(SDL_SCANCODE_DOWN, false), KeyEvent(SDL_SCANCODE_UP, true),
       KeyEvent(SDL_SCANCODE_UP, false), KeyEvent(SDL_SCANCODE_RETURN, true), KeyEvent(SDL_SCANCODE_RETURN, false)},
      {"d-pad and A", Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true), Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false),
       Pad(SDL_CONTROLLER_BUTTON_DPAD_UP, true), Pad(SDL_CONTROLLER_BUTTON_DPAD_UP, false),
       Pad(SDL_CONTROLLER_BUTTON_A, true), Pad(SDL_CONTROLLER_BUTTON_A, false)},
      {"left stick and A", Stick(30000), Stick(0), Stick(-30000), Stick(0), Pad(SDL_CONTROLLER_BUTTON_A, true),
       Pad(SDL_CONTROLLER_BUTTON_A, false)},
  };
  // The selection goes Start, Quit, Website, back through Quit to Start, then down to Quit for the
  // press. A new scene for each device keeps one case's selection and quit request out of the
  // next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuScene m;
    m.Tap(c.downPress, c.downRelease);
    EXPECT_EQ(m.Selected(), "Quit");
    m.Tap(c.downPress, c.downRelease);
    EXPECT_EQ(m.Selected(), "Website");
    m.Tap(c.upPress, c.upRelease);
    m.Tap(c.upPress, c.upRelease);
    EXPECT_EQ(m.Selected(), "Start");
    m.Tap(c.downPress, c.downRelease);
    m.Tap(c.submitPress, c.submitRelease);  // on Quit
    // Just over the one-second wait between press and quit. No level build shows that the press
    // reached Quit and not Start.
    m.tw.RunSeconds(1.05);
    EXPECT_TRUE(m.Quitting());
    EXPECT_EQ(m.levelBuilds, 0);
  }
}

TEST(MainMenuScene, MouseAndTouchPressTheButtonUnderThePointer) {
  // Both kinds arrive as left-button events and differ only in which, yet must press the same
  // buttons.
  for (const Uint32 which : {Uint32{0}, Uint32{SDL_TOUCH_MOUSEID}}) {
    SCOPED_TRACE(which == 0 ? "mouse" : "touch");
    MenuScene m;
    const Vec2 link = m.CentreOf("Community");
    // A touch's mouse copy carries no position for the input layer: the app hands it over.
    m.input.SetMousePosition(link);
    m.Tap(MouseButton(true, which, link), MouseButton(false, which, link));
    EXPECT_EQ(m.opened, std::vector<std::string>{"https://example.org/dungeon-shooter/community"});
    const Vec2 start = m.CentreOf("Start");
    // The pointer has to move before the press, since the button is looked up under the position
    // the input layer holds.
    m.input.SetMousePosition(start);
    m.Tap(MouseButton(true, which, start), MouseButton(false, which, start));
    m.tw.RunSeconds(1.05);
    EXPECT_EQ(m.levelBuilds, 1) << "start opens build index 2";
    EXPECT_EQ(m.w.ActiveBuildIndex(), 2);
  }
}

TEST(MainMenuScene, ComingBackFromALevelLooksAsItDidAtFirst) {
  MenuScene m;
  auto& look = m.w.Service<RenderSettings>();
  // Copies, not references: the next lines overwrite the live settings, and a reference would then
  // compare them with themselves.
  const Color sky = look.clearColor, fog = look.fogColor;
  // The settings outlive a scene: what the village leaves behind.
  look.clearColor = Color(0.12f, 0.14f, 0.2f, 1.f);
  look.fogColor = look.clearColor;
  // Loading the menu must set both colours itself, because nothing else puts them back.
  m.w.LoadSingleNow(content::kMainMenu);
  m.tw.RunFrame();
  EXPECT_EQ(look.clearColor, sky);
  EXPECT_EQ(look.fogColor, fog);
}
