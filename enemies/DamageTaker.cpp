#include "enemies/DamageTaker.h"

#include <string_view>

#include "enemies/Enemy.h"
#include "level/GameLayers.h"
#include "level/Rotator.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

using namespace platform;

namespace game {

namespace {
// A pellet in the head kills outright at any range.
constexpr float kHeadShotDamage = 100.f;
constexpr float kLimbFactor = 0.5f;
// The gush leans back from the stump's axis by 60 to 70 degrees.
constexpr float kGushTiltMin = 20.f, kGushTiltMax = 30.f;
constexpr float kGushTiltBase = -90.f;

bool Holds(std::string_view name, std::string_view part) { return name.find(part) != std::string_view::npos; }
}  // namespace

void DamageTaker::OnStart() {
  const std::string& name = entity().Name();
  isHead = Holds(name, "Head");
  isTorso = Holds(name, "Hips") || Holds(name, "Spine1");
  entity().SetLayer(LayerIndex(Layer::Enemy));
  thisEnemy = Ref<Enemy>(entity().GetInParent<Enemy>());
}

Enemy* DamageTaker::GetEnemy() const { return thisEnemy.get(); }

void DamageTaker::Detect() {
  if (thisEnemy) thisEnemy->PlayerDetected();
}

void DamageTaker::TakeDamage(float incDamage, bool explosion) {
  if (!thisEnemy || !thisEnemy->isAlive) return;
  Enemy& enemy = *thisEnemy;
  if (explosion) {
    // A blast is a body hit wherever it lands and shoots nothing off.
    enemy.TakeDamage(incDamage, false);
    return;
  }
  if (isHead) {
    enemy.TakeDamage(kHeadShotDamage, true);
    DestroyLimbAddBlood();
  } else if (isTorso) {
    enemy.TakeDamage(incDamage, false);
  } else {
    enemy.TakeDamage(incDamage * kLimbFactor, false);
    if (Holds(entity().Name(), "Arm")) DestroyLimbAddBlood();
  }
}

void DamageTaker::DestroyLimbAddBlood() {
  World& w = world();
  Entity& zone = entity();
  zone.SetLocalScale(Vec3(0.f));  // hides this bone and all below it
  for (Collider* c : zone.GetAll<Collider>()) c->SetEnabled(false);

  Entity* parent = zone.Parent();
  Entity& pivot = w.CreateEntity("Blood Pivot");
  if (parent) {
    pivot.SetPose(parent->Position(), parent->Rotation());
    pivot.SetParent(parent, true);
  } else {
    pivot.SetPose(zone.Position(), zone.Rotation());
  }
  if (bloodGush) {
    const float d = w.Rand().Float(kGushTiltMin, kGushTiltMax);
    const Quat tilt = zone.Rotation() * AngleAxis(d + kGushTiltBase, kRight);
    w.Spawn(bloodGush, zone.Position(), tilt, &pivot);
  }
  pivot.Add<Rotator>();
}

}  // namespace game
