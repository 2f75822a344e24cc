#include "content/FadeCurtain.h"

#include <memory>

#include "content/UiAlphaFromScale.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/World.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace content {
using namespace platform;

namespace {
constexpr float kFadeSeconds = 1.f;
const Vec3 kClear{0.f, 1.f, 1.f};
const Vec3 kBlack{1.f, 1.f, 1.f};

std::shared_ptr<const AnimatorController> CurtainController() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto clear = std::make_shared<AnimationClip>("Clear", 1.f, true);
    clear->KeyScale("", 0.f, kClear);
    auto fade = std::make_shared<AnimationClip>("FadeOut", kFadeSeconds, false);
    fade->KeyScale("", 0.f, kClear).KeyScale("", kFadeSeconds, kBlack);
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddTrigger("FadeOut");
    ctl->AddState("Clear", clear);
    ctl->AddState("FadeOut", fade).loop = false;
    ctl->AddAnyStateTransition("FadeOut").OnTrigger("FadeOut");
    return ctl;
  }();
  return controller;
}
}  // namespace

Animator& BuildFadeCurtain(World& w, const std::string& name, Entity* parent) {
  Entity& e = w.CreateEntity(name, parent);
  e.Add<UiRect>(Vec2(0.f), Vec2(1.f), Vec2(0.5f), Vec2(0.f), Vec2(0.f));
  e.Add<UiImage>(Color(0.f, 0.f, 0.f, 1.f));
  e.SetLocalScale(kClear);
  e.Add<UiAlphaFromScale>();
  auto& animator = e.Add<Animator>();
  animator.controller = CurtainController();
  return animator;
}

}  // namespace content
