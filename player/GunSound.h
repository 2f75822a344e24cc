#pragma once
// The mechanical sounds of a gun model, played by its animation events: "ReloadClick" at
// the moment the reload motion seats the ammunition.
#include <memory>

#include "platform/core/Component.h"

namespace platform {
class SoundClip;
}

namespace game {

class GunSound : public platform::Component {
 public:
  std::shared_ptr<const platform::SoundClip> reloadClick;  // editor

  void OnCreate() override;
  void ReloadClick();
};

}  // namespace game
