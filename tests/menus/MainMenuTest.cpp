// The main menu on a fixture scene through the real engine layer: its start step (version
// line, advert service and banner), focus kept across focus changes, start and quit
// behind the fade, and link buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/FadeCurtain.h"
#include "menus/MainMenu.h"
#include "platform/ads/AdService.h"
#include "platform/animation/Animator.h"
#include "platform/app/Application.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiButton.h"
#include "tests/menus/MenuFixture.h"

using namespace platform;
using namespace menufix;
using game::MainMenu;

namespace {

constexpr int kMenuScene = 0;
constexpr int kLevel = 2;  // what the start draw yields with only the menu loaded

// Holds one world with the menu loaded. The raw pointers belong to the scene that Build filled in
// last, so once another scene replaces the menu they must not be followed until the menu loads
// again.
struct Menu {
  TestWorld tw;
  World& w = tw.world;
  int levelBuilds = 0;
  std::vector<std::string> opened;
  MainMenu* menu = nullptr;
  Entity* start = nullptr;
  Entity* quit = nullptr;
  Entity* link = nullptr;
  EventSystem* events = nullptr;
  Animator* fade = nullptr;
  UiText* line = nullptr;

  // The address opener is replaced first, so a link press ends up in opened and no browser starts.
  // Both scenes are registered before the menu loads, because the start button later needs the
  // level's build index to exist.
  explicit Menu(bool withStart = true) {
    w.Service<Application>().SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    CountingScene(w, kLevel, levelBuilds);
    // The builder captures this, so a Menu has to stay where it was created: a copy or move would
    // leave the callbacks filling the old object.
    w.Builds().Add(kMenuScene, "Menu", [this, withStart](World& world) { Build(world, withStart); });
    w.LoadSingleNow(kMenuScene);
  }
  // Runs at each load of the menu scene, not just the first, and so refreshes every pointer. With
  // withStart false, start stays null.
  void Build(World& world, bool withStart) {
    events = &world.CreateEntity("EventSystem").Add<EventSystem>();
    Entity& text = world.CreateEntity("Message Line");
    line = &text.Add<UiText>();
    text.Add<game::AnimatedText>().autoPlay = false;
    Entity& holder = world.CreateEntity("Main Menu");
    menu = &holder.Add<MainMenu>();
    holder.Add<SoundSource>();
    menu->MenuClickEffect = synth::Tone(660.f, 1.f);  // long, so two overlap
    // Each button is 40 high and they sit 60 apart, which leaves a gap of 20 between neighbours.
    auto button = [&world](const char* name, Vec2 at, std::function<void()> action) -> Entity& {
      Entity& e = world.CreateEntity(name);
      e.Add<UiRect>(Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), at, Vec2(200.f, 40.f));
      e.Add<UiButton>(std::move(action));
      return e;
    };
    // The actions capture this and read the menu field when pressed, so they reach the menu of the
    // latest build.
    if (withStart) start = &button("Start", {0.f, 0.f}, [this] { menu->StartGame(); });
    quit = &button("Quit", {0.f, 60.f}, [this] { menu->Quit(); });
    link = &button("Link", {0.f, 120.f}, [this] { menu->Social("https://example.org/news"); });
    fade = &content::BuildFadeCurtain(world, "Fade");
    menu->FadeAnimation = Ref<Animator>(*fade);
  }
  // Counts voices still sounding, not presses made. The click lasts one second, so the count has
  // to be read within a second of the press.
  int Clicks() const { return menu->thisAudioSource()->VoiceCount(); }
  Application& App() { return w.Service<Application>(); }
};

}  // namespace

TEST(MainMenuStart, TypesTheVersionLineOverTenSecondsAndAsksForATopBannerWithoutWaiting) {
  Menu m;
  // A start-up of two seconds is still running after the first frame, so a banner recorded by then
  // cannot have waited for it.
  m.w.Service<AdService>().initializeSeconds = 2.f;
  m.tw.RunFrame();
  const std::string version = "Version " + m.App().Version();
  // rfind with position 0 matches at the very beginning or not at all, which makes this a test
  // that the typed text is a prefix of the version line.
  EXPECT_EQ(version.rfind(m.line->text, 0), 0u) << "typing has begun: '" << m.line->text << "'";
  EXPECT_LT(m.line->text.size(), version.size());
  const auto& ads = m.w.Service<AdService>();
  EXPECT_TRUE(ads.Recorded().bannerVisible);
  EXPECT_EQ(ads.Recorded().bannerPosition, BannerPosition::Top);
  EXPECT_EQ(ads.Recorded().bannersShown, 1);
  EXPECT_FALSE(ads.IsInitialized()) << "the banner was asked for before the start-up completed";
  EXPECT_EQ(m.events->Selected(), nullptr) << "the start step selects nothing";
  // The extra 0.3 s makes up for the rounding of each character's delay to whole frames.
  m.tw.RunSeconds(10.3);  // a character per whole frame: a little over 10 s
  EXPECT_EQ(m.line->text, version);
  EXPECT_TRUE(ads.IsInitialized());
  m.tw.RunSeconds(10.3);
  EXPECT_EQ(m.line->text, "") << "held as long as it took to type, then cleared";
  EXPECT_TRUE(ads.Recorded().bannerVisible) << "nothing hides the banner";
}

TEST(MainMenuStart, EachLoadOfTheMenuTypesTheVersionLineAndAsksForTheBannerAgain) {
  Menu m;
  m.tw.RunFrame();
  m.w.LoadSingle(kLevel);
  m.tw.RunFrame();
  m.w.LoadSingle(kMenuScene);
  m.tw.RunSeconds(1.0);  // the first characters are typed
  const auto& ads = m.w.Service<AdService>();
  // The service belongs to the world and keeps its record across scene loads: one banner from the
  // first menu and one from the second give 2.
  EXPECT_EQ(ads.Recorded().bannersShown, 2);
  EXPECT_EQ(ads.Recorded().bannerPosition, BannerPosition::Top);
  EXPECT_TRUE(ads.Recorded().bannerVisible);
  // The line pointer now leads to the second menu's text, because the reload ran Build again.
  const std::string version = "Version " + m.App().Version();
  EXPECT_FALSE(m.line->text.empty()) << "the new menu's line is typing";
  EXPECT_EQ(version.rfind(m.line->text, 0), 0u) << m.line->text;
}

TEST(MainMenuFocus, RegainingFocusSelectsTheRememberedControlElseStartElseNothing) {
  enum class Before { Nothing, Quit, QuitThenDestroyed };
  struct Case {
    const char* name;
    bool withStart;
    Before before;
    const char* want;  // null: nothing selected
  };
  const Case cases[] = {
      {"nothing selected", true, Before::Nothing, "Start"},
      {"quit selected", true, Before::Quit, "Quit"},
      {"the remembered control destroyed meanwhile", true, Before::QuitThenDestroyed, "Start"},
      {"no start button, nothing selected", false, Before::Nothing, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Menu m(c.withStart);
    m.tw.RunFrame();
    if (c.before != Before::Nothing) m.events->SetSelected(m.quit);
    // Losing focus is the moment the menu notes the current selection. Clearing the selection
    // afterwards makes sure that whatever is selected at the end was put there by regaining focus.
    m.App().SetFocus(false);
    EXPECT_EQ(m.menu->LastSelectedButton.get(), c.before == Before::Nothing ? nullptr : m.quit);
    m.events->SetSelected(nullptr);
    if (c.before == Before::QuitThenDestroyed) {
      m.w.Destroy(*m.quit);
      // The frame lets the destruction finish before focus returns. From here on the quit pointer
      // is stale and is not used again in this case.
      m.tw.RunFrame();
    }
    m.App().SetFocus(true);
    Entity* selected = m.events->Selected();
    // Names are compared, not pointers, so the check never touches the destroyed button, and
    // "nothing" stands for a null selection on both sides.
    EXPECT_EQ(selected ? selected->Name() : std::string("nothing"), c.want ? c.want : "nothing");
  }
}

TEST(MainMenuStartQuit, FadeAndClickAtThePressThenTheLoadOrQuitOneSecondLater) {
  for (const bool starting : {true, false}) {
    SCOPED_TRACE(starting ? "start" : "quit");
    Menu m;
    m.tw.RunFrames(3);
    EXPECT_EQ(m.fade->CurrentState(), "Clear");
    // Taken before the press, so the second is measured from the press itself and not from the
    // frame that follows it.
    const double pressed = m.w.Now();
    ASSERT_TRUE((starting ? m.start : m.quit)->Get<UiButton>()->Press());
    EXPECT_EQ(m.Clicks(), 1) << "the click plays at the press";
    m.tw.RunFrame();
    EXPECT_EQ(m.fade->CurrentState(), "FadeOut") << "the fade began in the press's frame";
    // Each pass checks that nothing has happened yet and then runs a frame, so the load or quit
    // has to fall in the frame that reaches one second. The small tolerance absorbs rounding in
    // the summed frame times, which could otherwise let one frame too many run.
    while (m.w.Now() - pressed < 1.0 - 1e-6) {
      ASSERT_EQ(m.levelBuilds, 0) << "at " << m.w.Now() - pressed;
      ASSERT_FALSE(m.App().QuitRequested()) << "at " << m.w.Now() - pressed;
      m.tw.RunFrame();
    }
    if (starting) {
      EXPECT_EQ(m.levelBuilds, 1);
      EXPECT_EQ(m.w.ActiveBuildIndex(), kLevel);
      EXPECT_EQ(m.w.SceneCount(), 1) << "the level replaces the menu";
      // The level has replaced the menu, so the world is asked for a MainMenu; the fixture's own
      // pointer would be stale.
      EXPECT_EQ(m.w.FindFirst<MainMenu>(), nullptr);
    } else {
      EXPECT_TRUE(m.App().QuitRequested());
      EXPECT_EQ(m.levelBuilds, 0);
    }
  }
}

TEST(MainMenuStartQuit, ASecondPressDuringTheWaitRunsItsOwnFadeAndClick) {
  Menu m;
  m.tw.RunFrame();
  m.start->Get<UiButton>()->Press();
  m.tw.RunSeconds(0.5);
  m.start->Get<UiButton>()->Press();
  EXPECT_EQ(m.Clicks(), 2);
  m.tw.RunSeconds(1.2);
  EXPECT_EQ(m.levelBuilds, 1) << "the first load ends the menu and the second routine with it";
}

TEST(MainMenuSocial, OpensItsUrlAndChangesNothingElse) {
  Menu m;
  m.tw.RunFrame();
  m.events->SetSelected(m.quit);
  // Counted after the first frame, when the start step's own routines are already running, so any
  // difference comes from the link press.
  const size_t routines = m.w.RoutineCount();
  ASSERT_TRUE(m.link->Get<UiButton>()->Press());
  EXPECT_EQ(m.opened, std::vector<std::string>{"https://example.org/news"});
  EXPECT_EQ(m.w.RoutineCount(), routines);
  EXPECT_EQ(m.Clicks(), 0);
  // Two seconds is longer than the one-second wait of start and quit, so a fade, load or quit set
  // off by mistake would show by now.
  m.tw.RunSeconds(2.0);
  EXPECT_EQ(m.fade->CurrentState(), "Clear");
  EXPECT_EQ(m.events->Selected(), m.quit);
  EXPECT_EQ(m.levelBuilds, 0);
  EXPECT_FALSE(m.App().QuitRequested());
  EXPECT_EQ(m.w.ActiveBuildIndex(), kMenuScene);
}
