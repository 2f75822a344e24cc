#include "content/AimAssist.h"

#include "level/GameLayers.h"
#include "platform/core/Entity.h"
#include "platform/render/Camera.h"
#include "player/AutoAim.h"
#include "player/AutoAimFPS.h"
#include "player/FPS_Player_Controller.h"

namespace content {
using namespace platform;

namespace {
// Hit zones and an enemy's own collider both count as the enemy.
constexpr LayerMask kEnemies = LayerMaskOf(game::Layer::Enemy, game::Layer::EnemyRoot);
constexpr float kGunTurnRate = 5.f;    // the barrel closes this share of its gap a second
constexpr float kPullRange = 5.f;      // the body-and-head assist's search radius
constexpr float kPullRate = 5.f;
constexpr float kPullPitchLimit = 80.f;
constexpr float kPullCone = 0.95f;     // cosine: about 18 degrees either side of the view
}  // namespace

void AddAimAssist(Entity& head, game::FPS_Player_Controller& fps) {
  // On the model itself: only the armed gun's model is active, so only it turns.
  for (const Ref<Entity>& gun : fps.GunList) {
    if (!gun) continue;
    auto& aim = gun->Add<game::AutoAim>();
    aim.gunBarrel = gun;
    aim.fpsCamera = Ref<Camera>(head.Get<Camera>());
    aim.enemyLayer = kEnemies;
    aim.aimSpeed = kGunTurnRate;
  }
  // It turns the player and writes the head's pitch, as the look does: off by default so
  // the player keeps the view they chose.
  auto& pull = fps.entity().Add<game::AutoAimFPS>();
  pull.playerBody = Ref<Entity>(fps.entity());
  pull.playerHead = Ref<Entity>(head);
  pull.enemyLayer = kEnemies;
  pull.aimAssistRange = kPullRange;
  pull.aimSpeed = kPullRate;
  pull.maxVerticalAngle = kPullPitchLimit;
  pull.aimThreshold = kPullCone;
  pull.SetEnabled(false);
}

}  // namespace content
