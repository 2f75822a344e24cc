/*
 * Makes four blood templates, two as one-off bursts and two, through Gush, as streams that run for
 * seconds. Each function returns a reference to its own static, made on the first call and kept
 * for the whole program, so a caller may hold a pointer to it.
 */
#include "content/BloodEffects.h"

#include "platform/core/Entity.h"
#include "platform/render/ParticleEffect.h"

namespace content {
using namespace platform;

namespace {
const Color kBlood{0.55f, 0.02f, 0.02f, 1.f};
// Alpha is 0 here and 1 in kBlood, so particles fade out as they darken.
const Color kDriedBlood{0.25f, 0.f, 0.f, 0.f};

struct GushShape {
  float rate, duration, speed, spread, size;
};

// The shape is captured by value because the template runs its function after this call has
// returned. Particles shrink to 0.4 of their starting size: 0.07 ends at 0.028.
Template Gush(const char* name, GushShape g) {
  return Template(name, [g](Entity& root) {
    auto& p = root.Add<ParticleEffect>();
    p.burstCount = 6;
    p.rate = g.rate;
    p.duration = g.duration;
    p.lifetime = 0.7f;
    p.speed = g.speed;
    p.spread = g.spread;
    p.startColor = kBlood;
    p.endColor = kDriedBlood;
    p.startSize = g.size;
    p.endSize = g.size * 0.4f;
    p.destroyWhenDone = true;
  });
}
}  // namespace

const Template& BloodParticlesTemplate() {
  static const Template t("BloodParticles", [](Entity& root) {
    auto& p = root.Add<ParticleEffect>();
    p.burstCount = 30;
    p.duration = 0.1f;
    p.lifetime = 0.6f;
    p.speed = 3.f;
    p.spread = 35.f;
    p.startColor = kBlood;
    p.endColor = kDriedBlood;
    p.startSize = 0.1f;
    p.endSize = 0.04f;
    p.destroyWhenDone = true;
  });
  return t;
}

const Template& BloodExplosionTemplate() {
  static const Template t("BloodExplosion", [](Entity& root) {
    auto& p = root.Add<ParticleEffect>();
    p.burstCount = 120;
    p.rate = 80.f;
    p.duration = 0.3f;
    p.lifetime = 1.2f;
    p.speed = 5.f;
    p.speedJitter = 0.5f;
    p.spread = 55.f;
    p.startColor = kBlood;
    p.endColor = kDriedBlood;
    p.startSize = 0.14f;
    p.endSize = 0.05f;
    p.destroyWhenDone = true;
  });
  return t;
}

const Template& HeadBloodGushTemplate() {
  static const Template t = Gush("HeadBloodGush", {90.f, 4.f, 2.8f, 8.f, 0.07f});
  return t;
}

const Template& ArmBloodGushTemplate() {
  static const Template t = Gush("ArmBloodGush", {50.f, 3.f, 2.f, 10.f, 0.05f});
  return t;
}

}  // namespace content
