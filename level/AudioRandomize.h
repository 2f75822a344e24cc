#pragma once
// Plays its object's sound once, just after the object starts, a little louder or softer
// and higher or lower each time; mutes it instead when sound effects are off at the start.
// It does not react to later changes of the switch.
#include "platform/core/Component.h"

namespace game {

class AudioRandomize : public platform::Component {
 public:
  void OnCreate() override;
  void OnStart() override;

 private:
  void PlayDelayed();
};

}  // namespace game
