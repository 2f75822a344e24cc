#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/TestWorld.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSlider.h"

using namespace platform;

namespace {

// A menu: a column of three buttons (Play, Options, Quit) in a panel, a volume slider
// right of Options, and a second panel with a Back button.
struct Menu {
  TestWorld tw;
  std::vector<std::string> clicks;
  Entity* main = nullptr;
  Entity* options = nullptr;
  Entity* play = nullptr;
  Entity* opts = nullptr;
  Entity* quit = nullptr;
  Entity* volume = nullptr;
  Entity* back = nullptr;
  EventSystem* events = nullptr;

  Entity& Button(Entity& panel, const std::string& name, Vec2 pos) {
    Entity& e = tw.world.CreateEntity(name, &panel);
    auto& r = e.Add<UiRect>();
    r.position = pos;
    r.size = Vec2(200, 40);
    e.Add<UiButton>([this, name] { clicks.push_back(name); });
    return e;
  }

  Menu() {
    main = &tw.world.CreateEntity("MainPanel");
    play = &Button(*main, "Play", Vec2(0, -60));
    opts = &Button(*main, "Options", Vec2(0, 0));
    quit = &Button(*main, "Quit", Vec2(0, 60));
    volume = &tw.world.CreateEntity("Volume", main);
    auto& vr = volume->Add<UiRect>();
    vr.position = Vec2(300, 0);
    vr.size = Vec2(200, 20);
    volume->Add<UiSlider>().SetValue(0.5f);
    options = &tw.world.CreateEntity("OptionsPanel");
    back = &Button(*options, "Back", Vec2(0, 200));
    options->SetActive(false);
    auto& es = tw.world.CreateEntity("EventSystem").Add<EventSystem>();
    es.firstSelected = play;
    events = &es;
    tw.RunFrame();
  }
  Vec2 CentreOf(Entity& e) { return e.Get<UiRect>()->ScreenRect(tw.world.Service<UiCanvas>().ScreenSize()).Center(); }
};

}  // namespace

TEST(EventSystem, SubmitPressesTheSelectedButtonExactlyOnce) {
  Menu m;
  ASSERT_EQ(m.events->Selected(), m.play);
  EXPECT_TRUE(m.events->Submit());
  m.tw.RunFrames(3);
  EXPECT_EQ(m.clicks, (std::vector<std::string>{"Play"}));
  // A button that is not interactable, or sits in a closed panel, does nothing.
  m.play->Get<UiButton>()->interactable = false;
  EXPECT_FALSE(m.events->Submit());
  m.play->Get<UiButton>()->interactable = true;
  m.events->SetSelected(m.back);
  EXPECT_FALSE(m.events->Submit());
  EXPECT_EQ(m.clicks, (std::vector<std::string>{"Play"}));
}

TEST(EventSystem, PointerHoverSelectsAndClickPressesOnlyWhatIsUnderIt) {
  Menu m;
  m.events->PointerMove(m.CentreOf(*m.quit));
  EXPECT_EQ(m.events->Selected(), m.quit);
  EXPECT_TRUE(m.events->PointerClick(m.CentreOf(*m.opts)));
  EXPECT_FALSE(m.events->PointerClick(Vec2(5, 5)));
  EXPECT_EQ(m.clicks, (std::vector<std::string>{"Options"}));
  // A click on the slider sets it from the pointer's x: three quarters along.
  const Rect r = m.volume->Get<UiRect>()->ScreenRect(Vec2(1280, 720));
  EXPECT_TRUE(m.events->PointerClick(Vec2(r.min.x + r.Width() * 0.75f, r.Center().y)));
  EXPECT_NEAR(m.volume->Get<UiSlider>()->Value(), 0.75f, 1e-4f);
  // With the cursor locked the pointer is ignored.
  m.events->pointerEnabled = false;
  EXPECT_FALSE(m.events->PointerClick(m.CentreOf(*m.quit)));
  EXPECT_EQ(m.clicks.size(), 1u);
}

TEST(EventSystem, OpeningAPanelSelectsItsFirstSelectedControl) {
  Menu m;
  m.events->SetSelected(m.quit);
  // The options button's action swaps panels and names the new first control.
  m.opts->Get<UiButton>()->onClick = [&] {
    m.main->SetActive(false);
    m.options->SetActive(true);
    m.events->firstSelected = m.back;
  };
  m.events->SetSelected(m.opts);
  ASSERT_TRUE(m.events->Submit());
  m.tw.RunFrame();
  EXPECT_EQ(m.events->Selected(), m.back);
  // Back again: closing Options and reopening Main returns the selection to Play.
  m.back->Get<UiButton>()->onClick = [&] {
    m.options->SetActive(false);
    m.main->SetActive(true);
    m.events->firstSelected = m.play;
  };
  ASSERT_TRUE(m.events->Submit());
  m.tw.RunFrame();
  EXPECT_EQ(m.events->Selected(), m.play);
}

TEST(EventSystem, ReopeningThePanelOfTheFirstSelectedControlSelectsItAgain) {
  Menu m;
  m.events->firstSelected = m.back;
  m.tw.RunFrame();
  EXPECT_EQ(m.events->Selected(), m.play);  // Back's panel is closed: nothing changes
  m.options->SetActive(true);
  m.tw.RunFrame();
  EXPECT_EQ(m.events->Selected(), m.back);
  m.events->SetSelected(m.quit);
  m.tw.RunFrame();
  EXPECT_EQ(m.events->Selected(), m.quit);  // a choice made while it stays open holds
  m.options->SetActive(false);
  m.tw.RunFrame();
  m.options->SetActive(true);
  m.tw.RunFrame();
  EXPECT_EQ(m.events->Selected(), m.back);
}

TEST(EventSystem, NavigationMovesBetweenActiveInteractableControls) {
  Menu m;
  m.events->firstSelected = nullptr;
  const struct {
    Vec2 dir;
    Entity* expect;
  } steps[] = {
      {{0, 1}, m.opts},    // down
      {{0, 1}, m.quit},    // down
      {{0, 1}, m.quit},    // nothing further down (the closed panel's Back is skipped)
      {{0, -1}, m.opts},   // up
      {{1, 0}, m.volume},  // right, to the slider beside it
      {{-1, 0}, m.volume}, // on a slider, left/right move its value instead
      {{0, -1}, m.play},   // up from the slider: Play is the nearest control above it
  };
  m.events->SetSelected(m.play);
  for (const auto& s : steps) {
    m.events->Navigate(s.dir);
    EXPECT_EQ(m.events->Selected(), s.expect) << "after (" << s.dir.x << ", " << s.dir.y << ")";
  }
  EXPECT_NEAR(m.volume->Get<UiSlider>()->Value(), 0.4f, 1e-5f);
  // A control that is not interactable is passed over.
  m.opts->Get<UiButton>()->interactable = false;
  m.events->Navigate(Vec2(0, 1));
  EXPECT_EQ(m.events->Selected(), m.quit);
}

TEST(EventSystem, SelectionInAPanelThatClosesIsDropped) {
  Menu m;
  m.events->firstSelected = m.back;
  m.options->SetActive(true);
  m.tw.RunFrame();
  ASSERT_EQ(m.events->Selected(), m.back);
  m.options->SetActive(false);
  m.tw.RunFrame();
  EXPECT_EQ(m.events->Selected(), nullptr);
  EXPECT_FALSE(m.events->Submit());
  // The first arrow press then picks a control to start from.
  EXPECT_TRUE(m.events->Navigate(Vec2(0, 1)));
  EXPECT_EQ(m.events->Selected(), m.play);
}

namespace {

// The same menu driven through the input service, as the game drives it.
struct InputMenu : Menu {
  Input& input;
  InputMenu() : input(tw.world.Service<Input>()) { tw.RunFrame(); }
  // Runs `script` from the next frame on, for `frames` frames.
  void Play(const std::string& script, int frames = 2) {
    std::string error;
    auto parsed = InputScript::Parse(script, &error);
    ASSERT_TRUE(parsed) << error;
    input.UseScript(std::move(*parsed));
    tw.RunFrames(frames);
  }
  void PadTap(PadButton b) {
    input.SetPadButton(b, true);
    tw.RunFrame();
    input.SetPadButton(b, false);
    tw.RunFrame();
  }
  std::string CursorAt(Entity& e) {
    const Vec2 c = CentreOf(e);
    return "cursor " + std::to_string(c.x) + " " + std::to_string(c.y);
  }
};

}  // namespace

TEST(EventSystemInput, ArrowsPadAndStickMoveTheSelectionAndEnterOrAPress) {
  InputMenu m;
  ASSERT_EQ(m.events->Selected(), m.play);
  const struct {
    const char* what;
    std::function<void()> act;
    Entity* selected;
    std::vector<std::string> clicks;
  } steps[] = {
      {"down arrow", [&] { m.Play("frame 1 key Down"); }, m.opts, {}},
      {"down arrow again", [&] { m.Play("frame 1 key Down"); }, m.quit, {}},
      {"up arrow", [&] { m.Play("frame 1 key Up"); }, m.opts, {}},
      {"Enter", [&] { m.Play("frame 1 key Enter"); }, m.opts, {"Options"}},
      {"d-pad down", [&] { m.PadTap(PadButton::DpadDown); }, m.quit, {"Options"}},
      {"stick up, held for a while: one step",
       [&] {
         m.input.SetPadAxis(PadAxis::LeftY, -1.f);
         m.tw.RunFrames(5);
         m.input.SetPadAxis(PadAxis::LeftY, 0.f);
         m.tw.RunFrame();
       },
       m.opts,
       {"Options"}},
      {"pad A", [&] { m.PadTap(PadButton::A); }, m.opts, {"Options", "Options"}},
      // Walking and jumping never touch a menu.
      {"W, S and Space", [&] { m.Play("frame 1 key W\nframe 3 key S\nframe 5 key Space", 6); }, m.opts,
       {"Options", "Options"}},
      {"right arrow to the slider", [&] { m.Play("frame 1 key Right"); }, m.volume, {"Options", "Options"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(m.events->Selected(), step.selected);
    EXPECT_EQ(m.clicks, step.clicks);
  }
  // On the slider the arrows step its value.
  m.Play("frame 1 key Left");
  EXPECT_NEAR(m.volume->Get<UiSlider>()->Value(), 0.4f, 1e-5f);
}

TEST(EventSystemInput, PointerHoversAndClicksOnlyWhileTheCursorIsFree) {
  InputMenu m;
  m.Play("frame 1 " + m.CursorAt(*m.quit));
  EXPECT_EQ(m.events->Selected(), m.quit) << "hover selects";
  m.Play("frame 1 " + m.CursorAt(*m.opts) + "\nframe 2 click left", 3);
  EXPECT_EQ(m.events->Selected(), m.opts);
  EXPECT_EQ(m.clicks, (std::vector<std::string>{"Options"}));
  // A pointer that rests does not take the selection back from the keys.
  m.Play("frame 1 key Down");
  EXPECT_EQ(m.events->Selected(), m.quit);

  m.input.SetCursorLocked(true);
  m.Play("frame 1 " + m.CursorAt(*m.play) + "\nframe 2 click left", 3);
  EXPECT_EQ(m.events->Selected(), m.quit);
  EXPECT_EQ(m.clicks.size(), 1u) << "a locked cursor clicks nothing";
  // The keys still work with the cursor locked.
  m.Play("frame 1 key Enter");
  EXPECT_EQ(m.clicks, (std::vector<std::string>{"Options", "Quit"}));
}
