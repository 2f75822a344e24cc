#include "menus/MainMenu.h"

#include "platform/ads/AdService.h"
#include "platform/animation/Animator.h"
#include "platform/app/Application.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"
#include "player/AnimatedText.h"

using namespace platform;

namespace game {

namespace {
constexpr double kSceneChangeDelay = 1.0;  // seconds behind the fade
constexpr float kVersionLineSeconds = 10.f;
constexpr const char* kFirstButtonName = "Start";
// Levels start at build index 2. The draw's upper bound is the number of loaded scenes,
// which in the menu alone is 1: the draw then yields its lower bound, the village.
constexpr int kFirstLevelScene = 2;
}  // namespace

void MainMenu::OnStart() {
  World& w = world();
  thisES = Ref<EventSystem>(w.FindFirst<EventSystem>());
  FirstButton = Ref<Entity>(w.FindByName(kFirstButtonName));
  animatedText = Ref<AnimatedText>(w.FindFirst<AnimatedText>());
  if (animatedText) animatedText->PlayAnimatedText("Version " + w.Service<Application>().Version(), kVersionLineSeconds);
  AdService& ads = w.Service<AdService>();
  // The service may complete after the menu is gone.
  ads.Initialize([self = Ref<MainMenu>(this)] {
    if (self) self->OnInitialized();
  });
  // Without waiting for the start-up to complete.
  ads.ShowBanner(BannerPosition::Top);
}

SoundSource* MainMenu::thisAudioSource() const { return entity().Get<SoundSource>(); }

void MainMenu::StartGame() { StartRoutine(StartWithDelay()); }

void MainMenu::Quit() { StartRoutine(QuitWithDelay()); }

void MainMenu::Social(const std::string& url) { world().Service<Application>().OpenUrl(url); }

void MainMenu::SelecteFirst() {
  if (!thisES) return;
  if (LastSelectedButton) thisES->SetSelected(LastSelectedButton.get());
  else if (FirstButton) thisES->SetSelected(FirstButton.get());
}

void MainMenu::OnFocusChanged(bool focus) {
  if (!thisES) return;
  if (!focus) {
    LastSelectedButton = Ref<Entity>(thisES->Selected());
    return;
  }
  if (LastSelectedButton) thisES->SetSelected(LastSelectedButton.get());
  else SelecteFirst();
}

void MainMenu::FadeAndClick() {
  if (FadeAnimation) FadeAnimation->SetTrigger("FadeOut");
  if (SoundSource* source = thisAudioSource(); source && MenuClickEffect) source->PlayOneShot(MenuClickEffect);
}

Routine MainMenu::StartWithDelay() {
  FadeAndClick();
  co_await Wait(kSceneChangeDelay);
  world().LoadSingle(world().Rand().Int(kFirstLevelScene, world().SceneCount()));
}

Routine MainMenu::QuitWithDelay() {
  FadeAndClick();
  co_await Wait(kSceneChangeDelay);
  world().Service<Application>().Quit();
}

}  // namespace game
