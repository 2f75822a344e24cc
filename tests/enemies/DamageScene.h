#pragma once
// Fixtures for the damage tests: the real zombie template on a floor, enemies with hit
// zones of chosen names, and templates that only mark where a copy was made.
#include <string>
#include <vector>

#include "content/EnemyTemplates.h"
#include "enemies/DamageTaker.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "tests/enemies/EnemyScene.h"

namespace enemytest {

using game::DamageTaker;

// A template whose copies carry only a tag (and the template's name), to count them.
inline Template Marker(const std::string& name, const std::string& tag) {
  return Template(name, [tag](Entity& root) { root.SetTag(tag); });
}

inline size_t CountTagged(World& w, const std::string& tag) {
  size_t n = 0;
  for (Entity* e : w.FindAllByTag(tag))
    if (!e->IsPendingDestroy()) ++n;
  return n;
}

// The parameters an enemy's death and flinch set, and no transitions, so triggers stay set
// until the test reads them.
inline std::shared_ptr<const AnimatorController> DamageController() {
  auto ctl = std::make_shared<AnimatorController>();
  ctl->AddFloat("Speed").AddTrigger("Attack").AddTrigger("Hit").AddTrigger("Dead").AddInt("RandomDeath");
  ctl->AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.f, true));
  return ctl;
}

// A minimal enemy with a root collider and one hit zone per name, side by side.
inline MinimalEnemy AddZonedEnemy(World& w, const std::vector<std::string>& names, Vec3 at = Vec3(0.f)) {
  MinimalEnemy m = AddEnemy(w, "Z", at);
  m.animator->controller = DamageController();
  m.root->Add<CapsuleCollider>(0.35f, 1.8f).center = Vec3(0.f, 0.9f, 0.f);
  for (size_t i = 0; i < names.size(); ++i) {
    Entity& bone = w.CreateEntity(names[i], m.skin);
    bone.SetLocalPosition(Vec3(0.25f * static_cast<float>(i), 1.f, 0.f));
    bone.Add<BoxCollider>(Vec3(0.1f));
    bone.Add<RigidBody>();
  }
  return m;
}

inline DamageTaker* ZoneNamed(Enemy& e, const std::string& name) {
  for (auto& body : e.rigidBodies)
    if (body && body->entity().Name() == name) return body->entity().Get<DamageTaker>();
  return nullptr;
}

struct RealZombie {
  Entity* root = nullptr;
  Enemy* enemy = nullptr;
  DamageTaker* Zone(const std::string& name) const { return ZoneNamed(*enemy, name); }
};

// The game's zombie on a floor, started (its hit zones too).
inline RealZombie SpawnZombie(TestWorld& tw, Vec3 at = Vec3(0.f), const Template& t = content::ZombieTemplate()) {
  RealZombie z;
  z.root = &tw.world.Spawn(t, at, Quat(1.f, 0.f, 0.f, 0.f));
  tw.RunFrames(2);
  z.enemy = z.root->Get<Enemy>();
  return z;
}

}  // namespace enemytest
