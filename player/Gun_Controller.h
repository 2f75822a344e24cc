#pragma once
// Scene data beside a gun model: its tip and magazine as a designer sees them. The player
// keeps the live values in its gun tables; nothing reads these.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class Gun_Controller : public platform::Component {
 public:
  platform::Ref<platform::Entity> GunTip;  // editor
  int CurrentAmmo = 0;                     // editor
  int MaxAmmo = 0;                         // editor
};

}  // namespace game
