#pragma once
// A full-screen black image whose opacity an animator drives. Clips key transforms only,
// so the fade clip keys the curtain's local x position from 0 (clear) to 1 (black) and
// this component copies it into the image's alpha each frame.
#include <string>

#include "platform/core/Component.h"

namespace platform {
class Animator;
class Entity;
class World;
}  // namespace platform

namespace content {

class FadeCurtain : public platform::Component {
 public:
  // After the animation update of the frame before; the image is laid out later still.
  void OnFrame() override;
  float Opacity() const;
};

// The overlay, created last under `parent` (or at the root) so that it draws over every
// widget made before it; its animator offers the trigger "FadeOut" (black over 1 s).
platform::Animator& BuildFadeCurtain(platform::World& world, const std::string& name, platform::Entity* parent = nullptr);

}  // namespace content
