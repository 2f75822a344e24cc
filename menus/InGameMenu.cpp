/*
 * Turns button presses into routines that start the fade and click, wait, and then load a scene or
 * quit. The level index is read once on creation, and Restart relies on it.
 */
#include "menus/InGameMenu.h"

#include <string>

#include "level/DungeonManager.h"
#include "platform/ads/AdService.h"
#include "platform/animation/Animator.h"
#include "platform/app/Application.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/World.h"

using namespace platform;

namespace game {

namespace {
constexpr double kSceneChangeDelay = 1.5;  // seconds of game time behind the fade
constexpr int kMainMenuScene = 0;
}  // namespace

void InGameMenu::OnCreate() {
  if (DungeonManager* manager = world().FindFirst<DungeonManager>()) currentSceneID = manager->currentSceneID;
}

SoundSource* InGameMenu::thisAudioSource() const { return entity().Get<SoundSource>(); }

void InGameMenu::GoToMainMenu() { StartRoutine(StartWithDelay(kMainMenuScene)); }

// Without a level manager the index stays 0, so this loads the main menu scene.
void InGameMenu::Restart() { StartRoutine(StartWithDelay(currentSceneID)); }

void InGameMenu::QuitGame() { StartRoutine(QuitWithDelay()); }

// Shown at once, with no fade, click or wait.
void InGameMenu::ShowInterstitial() { world().Service<AdService>().ShowInterstitial(); }

void InGameMenu::FadeAndClick() {
  // A panel without its overlay or click still changes scene, silently and unfaded.
  if (FadeAnimation) FadeAnimation->SetTrigger("FadeOut");
  if (SoundSource* source = thisAudioSource(); source && MenuClickEffect) source->PlayOneShot(MenuClickEffect);
}

// The index is copied into the routine, so a change to currentSceneID during the wait does not
// alter which scene is loaded.
Routine InGameMenu::StartWithDelay(int sceneID) {
  world().Logger().Info("Loading Scene: " + std::to_string(sceneID));
  FadeAndClick();
  co_await Wait(kSceneChangeDelay);
  world().LoadSingle(sceneID);
}

Routine InGameMenu::QuitWithDelay() {
  FadeAndClick();
  // The fade and click have to start before the wait, which gives them time to play out.
  co_await Wait(kSceneChangeDelay);
  world().Service<Application>().Quit();
}

}  // namespace game
