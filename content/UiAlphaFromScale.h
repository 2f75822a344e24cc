#pragma once
// Animation clips key transforms only, so an overlay that an animator fades keys its own
// local scale x (0 clear, 1 full) and this turns it into the alpha of the images
// on the entity and its descendants.
#include "platform/core/Component.h"

namespace content {

class UiAlphaFromScale : public platform::Component {
 public:
  float fullAlpha = 1.f;  // alpha at scale x 1

  void OnStart() override { Apply(); }
  void OnFrame() override { Apply(); }
  void Apply();
};

}  // namespace content
