#pragma once
// Updates every active, enabled animator once a frame, in step 5 (LateFrame), before
// rendering reads the bones. Animators register themselves when created.
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/WorldService.h"

namespace platform {

class World;
class Animator;

class AnimationSystem : public WorldService {
 public:
  explicit AnimationSystem(World& world) : world_(world) {}
  int ServiceOrder() const override { return 100; }
  void LateFrame(float dt) override;

  void Register(Animator& animator);
  World& world() const { return world_; }

 private:
  World& world_;
  std::vector<Ref<Animator>> animators_;  // creation order
};

}  // namespace platform
