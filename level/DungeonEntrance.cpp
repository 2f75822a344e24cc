#include "level/DungeonEntrance.h"

#include "platform/animation/Animator.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

using namespace platform;

namespace game {

namespace {
constexpr double kLoadDelay = 1.5;  // seconds from the fade to the load
}  // namespace

void DungeonEntrance::OnTriggerEntered(Collider& other) {
  if (!other.entity().CompareTag("Player") || called) return;
  // Set before anything else, so the entrance fires once whatever the look-up finds.
  called = true;
  Entity* darkness = world().FindByName("Darkness");
  FadeAnimation = Ref<Animator>(darkness ? darkness->Get<Animator>() : nullptr);
  StartRoutine(StartWithDelay());
}

Routine DungeonEntrance::StartWithDelay() {
  // A level without the fade overlay changes without fading.
  if (FadeAnimation) FadeAnimation->SetTrigger("FadeOut");
  if (MenuClickEffect)
    if (auto* source = entity().Get<SoundSource>()) source->PlayOneShot(MenuClickEffect);
  co_await Wait(kLoadDelay);
  const int target = sceneToLoad != 0 ? sceneToLoad : world().Rand().Int(kFirstDungeon, kLastDungeon + 1);
  world().LoadSingle(target);
}

}  // namespace game
