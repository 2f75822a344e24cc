#pragma once
// Fixture scenes for the projectile tests: the game's templates on real Bullet with the
// game's layer matrix, one physics step a frame, and recorders that read a projectile
// at its own contacts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/LayerMatrix.h"
#include "content/ProjectileTemplates.h"
#include "level/GameLayers.h"
#include "platform/physics/Contact.h"
#include "player/Projectile.h"
#include "player/SpikeProjectile.h"
#include "tests/enemies/DamageScene.h"

namespace projtest {

using namespace enemytest;
using game::Projectile;
using game::SpikeProjectile;
using Kind = game::Projectile::ProjectileType;

inline constexpr float kFps = 50.f;  // one physics step a frame
inline constexpr float kStep = 1.f / kFps;

struct ShotScene {
  TestWorld tw;
  World& w;
  explicit ShotScene(uint32_t seed = 3) : tw(seed, kFps), w(tw.world) { content::SetGameLayerMatrix(w); }
};

// A copy of `t` at `at` facing `dir`; its start step has not run yet, so a test may still
// change its fields.
inline Entity& Launch(World& w, const Template& t, Vec3 at, Vec3 dir) {
  return w.Spawn(t, at, LookRotation(glm::normalize(dir), std::abs(dir.y) > 0.9f ? kForward : kUp));
}

// Added after the projectile on the same entity, so it reads the projectile's fields after
// the projectile has handled the same contact.
class ContactRecorder : public Component {
 public:
  struct Seen {
    std::string other;
    Vec3 forward;
    float forceMultiplier;
    bool spiralling;
  };
  std::vector<Seen> seen;
  void OnCollided(const Contact& c) override {
    const auto* p = entity().Get<Projectile>();
    seen.push_back({c.entity ? c.entity->Name() : std::string(), entity().Forward(), p ? p->ForceMultiplier : 0.f,
                    p && p->spiralling});
  }
};

// A static box, tagged and on a layer as asked.
inline Entity& Wall(World& w, const std::string& name, Vec3 centre, Vec3 size, int layer = kDefaultLayer) {
  return fixtures::AddBox(w, name, centre, size, fixtures::Seen::ByPhysics, layer);
}

// A template whose copies are counted by tag: the explosion stand-in.
inline constexpr const char* kBoomTag = "Boom";
inline Template Boom() { return Marker("Boom", kBoomTag); }

inline std::vector<Vec3> BoomPositions(World& w) {
  std::vector<Vec3> out;
  for (Entity* e : w.FindAllByTag(kBoomTag)) out.push_back(e->Position());
  return out;
}

}  // namespace projtest
