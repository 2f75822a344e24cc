#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"

namespace platform {

void AnimationSystem::Register(Animator& animator) { animators_.emplace_back(animator); }

void AnimationSystem::LateFrame(float dt) {
  // Event handlers may create animators; those start next frame.
  const size_t count = animators_.size();
  for (size_t i = 0; i < count; ++i) {
    Animator* a = animators_[i].get();
    if (a && a->IsActiveAndEnabled()) a->Update(dt);
  }
  std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

}  // namespace platform
