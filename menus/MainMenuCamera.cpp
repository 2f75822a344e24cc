#include "menus/MainMenuCamera.h"

#include "enemies/Enemy.h"
#include "platform/core/World.h"
#include "platform/render/CameraRig.h"

using namespace platform;

namespace game {

namespace {
constexpr float kLookLift = 1.5f;      // above the point looked at
constexpr float kFirstLookAhead = 10.f;  // the first target, ahead of the rig
}  // namespace

CameraRig* MainMenuCamera::thisCamera() const { return entity().Get<CameraRig>(); }

void MainMenuCamera::OnStart() {
  zombies.clear();
  for (Enemy* e : world().FindAll<Enemy>()) zombies.emplace_back(e);
  Entity& target = world().CreateEntity("");
  target.SetPosition(entity().Position() + entity().Forward() * kFirstLookAhead + kUp * kLookLift);
  lookAt = Ref<Entity>(target);
  if (CameraRig* rig = thisCamera()) rig->lookAt = lookAt;
}

void MainMenuCamera::OnFrame() {
  timer += DeltaTime();
  if (timer >= period) {
    if (lookAt) lookAt->SetPosition(FindLookPosition());
    timer = 0.f;  // the time beyond the period is dropped
  }
}

Vec3 MainMenuCamera::FindLookPosition() const {
  Vec3 p(0.f);
  for (size_t i = 0; i + 1 < zombies.size(); ++i) {
    // An enemy destroyed since the start step has no position: its pairs are skipped.
    if (!zombies[i] || !zombies[i + 1]) continue;
    const Vec3 a = zombies[i]->entity().Position();
    const Vec3 b = zombies[i + 1]->entity().Position();
    if (glm::length(b - a) > 0.f) p = a + (b - a) * 0.5f;
  }
  return p + kUp * kLookLift;
}

}  // namespace game
