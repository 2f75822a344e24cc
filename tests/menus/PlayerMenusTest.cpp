// The menus inside a real level (the game's own first level and player scene): the
// panels' buttons reach the in-game menu behind the Darkness overlay, also while the
// game is paused, and the options panel's sliders and switches answer the keyboard, the
// gamepad, the mouse and a touch tap.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "content/GameScenes.h"
#include "menus/InGameMenu.h"
#include "platform/ads/AdService.h"
#include "platform/animation/Animator.h"
#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"
#include "tests/menus/MenuEvents.h"
#include "tests/menus/MenuFixture.h"

using namespace platform;
using namespace menufix;
using game::FPS_Player_Controller;
using game::InGameMenu;

namespace {

SDL_Event StickX(Sint16 x) { return PadAxisEvent(SDL_CONTROLLER_AXIS_LEFTX, x); }

struct RealLevel {
  SwitchGuard guard;
  SettingsFile file;
  TestWorld tw;
  World& w = tw.world;
  Input& input = w.Service<Input>();
  int menuBuilds = 0;
  FPS_Player_Controller* player = nullptr;

  RealLevel() {
    file.Use(w);
    content::RegisterGameScenes(w.Builds());
    CountingScene(w, content::kMainMenu, menuBuilds);  // a stand-in menu, counted
    w.LoadSingleNow(content::kFirstLevel);
    tw.RunSeconds(1.5);  // the player scene comes a second after the level
    player = w.FindFirst<FPS_Player_Controller>();
  }
  void Tap(const SDL_Event& down, const SDL_Event& up) {
    input.HandleEvent(down);
    tw.RunFrame();
    input.HandleEvent(up);
    tw.RunFrame();
  }
  void Key(SDL_Scancode sc) { Tap(KeyEvent(sc, true), KeyEvent(sc, false)); }
  std::string Selected() const {
    Entity* e = w.FindFirst<EventSystem>()->Selected();
    return e ? e->Name() : "";
  }
  Entity& Named(const char* name) const {
    Entity* e = content::FindEntityNamed(w, name);
    EXPECT_NE(e, nullptr) << name;
    return *e;
  }
  // Opens a panel with its parents, as the player's pause and end steps do.
  void Show(const char* panel) {
    for (Entity* e = &Named(panel); e; e = e->Parent()) e->SetActive(true);
    tw.RunFrame();
  }
  Vec2 At(const char* name, float xFraction = 0.5f) const {
    const Rect r = Named(name).Get<UiRect>()->ScreenRect(w.Service<UiCanvas>().ScreenSize());
    return {r.min.x + r.Width() * xFraction, r.Center().y};
  }
  Application& App() { return w.Service<Application>(); }
};

}  // namespace

TEST(PlayerMenus, EveryPanelsButtonsReachTheInGameMenu) {
  enum class Then { Level, Menu, Quit, Advert };
  struct Case {
    const char* panel;
    const char* button;
    Then then;
  };
  const Case cases[] = {
      {"PauseMenu", "PauseRestartButton", Then::Level},  {"PauseMenu", "PauseMainMenuButton", Then::Menu},
      {"PauseMenu", "PauseQuitButton", Then::Quit},      {"PauseMenu", "PauseAdButton", Then::Advert},
      {"GameOver", "RestartButton", Then::Level},        {"GameOver", "GameOverMainMenuButton", Then::Menu},
      {"GameOver", "GameOverQuitButton", Then::Quit},    {"Victory", "RestartWinButton", Then::Level},
      {"Victory", "VictoryMainMenuButton", Then::Menu},  {"Victory", "VictoryQuitButton", Then::Quit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    RealLevel g;
    ASSERT_NE(g.player, nullptr);
    EXPECT_EQ(g.w.FindFirst<InGameMenu>()->currentSceneID, content::kFirstLevel);
    g.Show(c.panel);
    ASSERT_TRUE(g.Named(c.button).Get<UiButton>()->Press());
    g.tw.RunFrame();
    auto* fade = g.w.FindFirst<InGameMenu>()->FadeAnimation.get();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(&fade->entity(), &g.Named("Darkness"));
    if (c.then == Then::Advert) {
      EXPECT_EQ(g.w.Service<AdService>().CurrentlyShowing(), AdService::Showing::Interstitial);
      EXPECT_NE(fade->CurrentState(), "FadeOut");
      continue;
    }
    EXPECT_EQ(fade->CurrentState(), "FadeOut");
    g.tw.RunSeconds(1.5);
    switch (c.then) {
      case Then::Level:
        EXPECT_TRUE(g.tw.HasLine("Loading Scene: " + std::to_string(content::kFirstLevel)));
        EXPECT_EQ(g.w.ActiveBuildIndex(), content::kFirstLevel);
        EXPECT_EQ(g.w.SceneCount(), 1);
        break;
      case Then::Menu:
        EXPECT_TRUE(g.tw.HasLine("Loading Scene: 0"));
        EXPECT_EQ(g.menuBuilds, 1);
        break;
      default:
        EXPECT_TRUE(g.App().QuitRequested());
        break;
    }
  }
}

TEST(PlayerMenus, APressFromThePausePanelCompletesWhileTheGameStaysPaused) {
  RealLevel g;
  g.Key(SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(g.player->isPaused);
  EXPECT_EQ(g.Selected(), "ResumeButton");
  for (int i = 0; i < 3; ++i) g.Key(SDL_SCANCODE_DOWN);
  EXPECT_EQ(g.Selected(), "PauseMainMenuButton");
  const double pressed = g.w.Now();
  g.Key(SDL_SCANCODE_RETURN);
  EXPECT_TRUE(g.tw.HasLine("Loading Scene: 0"));
  while (g.w.Now() - pressed < 1.4) {
    ASSERT_TRUE(g.player->isPaused);
    g.tw.RunFrame();
  }
  g.tw.RunSeconds(0.2);
  EXPECT_EQ(g.menuBuilds, 1);
}

TEST(PlayerMenus, TheOptionsPanelAnswersKeyboardGamepadMouseAndTouch) {
  RealLevel g;
  g.Key(SDL_SCANCODE_ESCAPE);
  g.Key(SDL_SCANCODE_DOWN);
  g.Key(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(g.Named("OptionsPanel").ActiveInHierarchy());
  EXPECT_EQ(g.Selected(), "OptionsBackButton");
  auto& store = g.w.Service<SettingsStore>();

  // Keyboard: up to the effects switch, Enter flips it.
  g.Key(SDL_SCANCODE_UP);
  EXPECT_EQ(g.Selected(), "SfxSwitch");
  g.Key(SDL_SCANCODE_RETURN);
  EXPECT_FALSE(Options::SfxOn);
  EXPECT_EQ(g.Named("SfxSwitch").Get<UiText>()->text, "Sound effects: Off");

  // Gamepad: the d-pad up to the music switch, A flips it; the stick moves the stick slider.
  g.Tap(Pad(SDL_CONTROLLER_BUTTON_DPAD_UP, true), Pad(SDL_CONTROLLER_BUTTON_DPAD_UP, false));
  EXPECT_EQ(g.Selected(), "MusicSwitch");
  g.Tap(Pad(SDL_CONTROLLER_BUTTON_A, true), Pad(SDL_CONTROLLER_BUTTON_A, false));
  EXPECT_FALSE(Options::MusicOn);
  EXPECT_EQ(store.GetInt("MusicState", -1), 0);
  g.Tap(Pad(SDL_CONTROLLER_BUTTON_DPAD_UP, true), Pad(SDL_CONTROLLER_BUTTON_DPAD_UP, false));
  EXPECT_EQ(g.Selected(), "ControllerSlider");
  g.Tap(StickX(30000), StickX(0));
  EXPECT_FLOAT_EQ(g.player->GetControllerSensitivity(), 36.f + 9.5f);
  EXPECT_FLOAT_EQ(store.GetFloat("ControllerSensitivity", -1.f), 36.f + 9.5f);

  // Mouse and touch: a press on the mouse slider sets it from the pointer's x.
  struct Pointer {
    Uint32 which;
    float fraction;
  };
  for (const Pointer p : {Pointer{0, 0.25f}, Pointer{SDL_TOUCH_MOUSEID, 0.75f}}) {
    SCOPED_TRACE(p.which == 0 ? "mouse" : "touch");
    // A touch's mouse copy carries no position for the input layer: the app hands it over.
    const Vec2 at = g.At("MouseSlider", p.fraction);
    g.input.SetMousePosition(at);
    g.Tap(MouseButton(true, p.which, at), MouseButton(false, p.which, at));
    const float want = 5.f + 95.f * p.fraction;
    EXPECT_NEAR(g.player->GetMouseSensitivity(), want, 0.5f);
    EXPECT_NEAR(store.GetFloat("MouseSensitivity", -1.f), want, 0.5f);
  }
}
