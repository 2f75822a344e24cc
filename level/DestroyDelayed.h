#pragma once
// Removes its object killTime seconds after its start step; once set, it cannot be called
// off.
#include "platform/core/Component.h"

namespace game {

class DestroyDelayed : public platform::Component {
 public:
  float killTime = 3.f;

  void OnStart() override;
};

}  // namespace game
