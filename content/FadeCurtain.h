#pragma once
// A full-screen black overlay whose animator offers the trigger "FadeOut": clear until
// then, black one second after it. Clips key transforms only, so the fade keys the
// overlay's local scale x, which UiAlphaFromScale turns into the image's alpha.
#include <string>

namespace platform {
class Animator;
class Entity;
class World;
}  // namespace platform

namespace content {

// Created under `parent` (or at the root); make it last so that it draws over every
// widget made before it.
platform::Animator& BuildFadeCurtain(platform::World& world, const std::string& name, platform::Entity* parent = nullptr);

}  // namespace content
