#pragma once
// A doorway into another level: the first time the player walks in, the screen fades out,
// a click plays and, 1.5 s later, the target level (or a random dungeon) replaces
// everything loaded.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
class Collider;
class SoundClip;
}  // namespace platform

namespace game {

class DungeonEntrance : public platform::Component {
 public:
  // The dungeons that a target of 0 draws from: build indices kFirstDungeon to kLastDungeon.
  static constexpr int kFirstDungeon = 3;
  static constexpr int kLastDungeon = 6;

  std::shared_ptr<const platform::SoundClip> MenuClickEffect;  // editor; none: no click
  platform::Ref<platform::Animator> FadeAnimation;             // taken when the entrance fires
  bool called = false;
  int sceneToLoad = 0;  // editor; 0: a random dungeon

  void OnTriggerEntered(platform::Collider& other) override;

 private:
  platform::Routine StartWithDelay();
};

}  // namespace game
