#pragma once
// The HUD's pickup flash: an image that lights up when its animator's flash clip calls
// "Flash" and fades out again. The flash's colour is its material's, set by the player.
#include "platform/core/Component.h"

namespace game {

class PickupFlash : public platform::Component {
 public:
  float peakAlpha = 0.35f;
  float fadeSeconds = 0.3f;

  void OnCreate() override;
  void OnFrame() override;
  void Flash();
};

}  // namespace game
