/*
 * Hangs a stretched image under the HUD, drives it with a two-state animator and hands that
 * animator to the player controller.
 */
#include "content/PickupHud.h"

#include <memory>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/World.h"
#include "platform/geometry/Material.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "player/FPS_Player_Controller.h"
#include "player/PickupFlash.h"

namespace content {
using namespace platform;

void AddPickupFlash(World& w, Entity& hud, game::FPS_Player_Controller& fps) {
  Entity& flash = w.CreateEntity("Pickup Flash", &hud);
  flash.Add<UiRect>(Vec2(0.f), Vec2(1.f), Vec2(0.5f), Vec2(0.f), Vec2(0.f));
  auto& image = flash.Add<UiImage>();
  // A material of its own, so tinting it leaves other images alone.
  image.material = std::make_shared<Material>("Pickup Flash", Color(1.f));
  flash.Add<game::PickupFlash>();
  // "Hit" restarts the flash clip, whose first moment lights the image.
  auto idle = std::make_shared<AnimationClip>("Idle", 1.f, true);
  auto lit = std::make_shared<AnimationClip>("Flash", 0.3f, false);
  lit->AddEvent(0.f, "Flash");
  auto ctl = std::make_shared<AnimatorController>();
  ctl->AddTrigger("Hit");
  ctl->AddState("Idle", idle);
  ctl->AddState("Flash", lit);
  ctl->SetDefaultState("Idle");
  // The self-transition matters when a second pickup comes within 0.3 s: the clip starts over and
  // its event at time 0 fires again.
  ctl->AddAnyStateTransition("Flash").OnTrigger("Hit").canTransitionToSelf = true;
  // Exit time 1 is the clip's full length, so Idle returns after 0.3 s.
  ctl->AddTransition("Flash", "Idle").ExitTime(1.f);
  auto& animator = flash.Add<Animator>();
  animator.controller = ctl;
  fps.PickUpDisplay = Ref<Animator>(animator);
}

}  // namespace content
