/*
 * Defines the things the player's heavier guns launch, the explosion and the sounds that go with
 * them. Each template and clip is a function-local static, made on first request and shared
 * afterwards, so asking again is cheap and returns the same object. Grenade and rocket start from
 * one common setup, which also hands them the explosion template, and then set what differs; the
 * spike is assembled on its own, without an explosion.
 */
#include "content/ProjectileTemplates.h"

#include "level/GameLayers.h"
#include "platform/audio/SoundSource.h"
#include "platform/audio/Synth.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/geometry/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleEffect.h"
#include "player/Projectile.h"
#include "player/SpikeProjectile.h"

namespace content {
using namespace platform;
using game::Projectile;

namespace {
constexpr const char* kProjectileTag = "Projectile";

// Bodies are light so that the default launch impulse (ForceMultiplier 5) throws them fast.
constexpr float kGrenadeMass = 0.4f;      // 12.5 m/s at launch
constexpr float kGrenadeRadius = 0.12f;
constexpr float kGrenadeLife = 2.5f;
constexpr float kRocketMass = 0.25f;      // 20 m/s at launch
constexpr float kRocketRadius = 0.09f;
constexpr float kRocketLength = 0.5f;
constexpr float kRocketLife = 5.f;
// Larger than either shell: it reaches 0.18 beyond the grenade's surface and 0.21 beyond the
// rocket's.
constexpr float kHitTriggerRadius = 0.3f;  // reaches hit zones a little before the shell touches
constexpr float kSpikeMass = 0.05f;        // the thrust of 100 reaches 40 m/s in its second
constexpr Vec3 kSpikeSize{0.03f, 0.03f, 0.6f};

const Color kGrenadeColour{0.2f, 0.3f, 0.12f, 1.f};
const Color kRocketColour{0.55f, 0.55f, 0.58f, 1.f};
const Color kSpikeColour{0.7f, 0.72f, 0.75f, 1.f};
const Color kFlame{1.f, 0.65f, 0.15f, 1.f};

// Emission defaults to black, so a material does not glow unless asked to. Callers keep the result
// in a static, which gives every copy of a projectile the same material.
std::shared_ptr<Material> Shared(const char* name, Color c, Color emission = Color(0.f)) {
  auto m = std::make_shared<Material>(name, c);
  m->emission = emission;
  return m;
}

// Body, shell and direct-hit trigger shared by the grenade and the rocket.
Projectile& Shell(Entity& root, float mass, float radius, bool gravity) {
  // The caller still has to set the projectile type and the lifetime on the returned component,
  // and adds the visuals itself.
  root.SetTag(kProjectileTag);
  root.SetLayer(LayerIndex(game::Layer::Default));
  auto& body = root.Add<RigidBody>();
  body.SetMass(mass);
  body.SetUseGravity(gravity);
  // These bodies are small and fast: at 20 m/s a rocket 0.18 wide crosses its own width in 9 ms.
  // Continuous detection keeps it from stepping through a thin wall between two physics steps.
  body.SetCollisionDetection(CollisionDetection::ContinuousDynamic);
  root.Add<SphereCollider>(radius);
  // Second sphere on the same body, a trigger that does not push anything. The smaller solid one
  // above handles bouncing and contact with the level.
  root.Add<SphereCollider>(kHitTriggerRadius).SetTrigger(true);
  auto& p = root.Add<Projectile>();
  // Holds the hit-zone layer and leaves out EnemyRoot, so an enemy's outer collider does not count
  // as an enemy here.
  p.Enemies = LayerMaskOf(game::Layer::Enemy);
  p.Explosion = ExplosionTemplate();
  return p;
}

// A single puff: with a rate of 0 all particles come from the initial burst. Because
// destroyWhenDone is set, the entity carrying the effect goes when its particles are finished,
// along with its children and other components.
void Burst(ParticleEffect& p, int count, float life, float speed, float spread, float gravity, Color from, Color to,
           float size0, float size1) {
  p.burstCount = count;
  p.rate = 0.f;
  p.duration = 0.05f;
  p.lifetime = life;
  p.speed = speed;
  p.spread = spread;
  p.gravity = gravity;
  p.startColor = from;
  p.endColor = to;
  p.startSize = size0;
  p.endSize = size1;
  p.destroyWhenDone = true;
}
}  // namespace

const Template& GrenadeTemplate() {
  static const Template t("Grenade", [](Entity& root) {
    static const auto mat = Shared("Grenade Shell", kGrenadeColour);
    // Same radius as the solid collider, so the grenade visibly rests on what it touches.
    root.Add<MeshRenderer>(Mesh::Sphere(kGrenadeRadius, 12, 8), mat);
    // The one shell with gravity, which gives the grenade its arc.
    auto& p = Shell(root, kGrenadeMass, kGrenadeRadius, true);
    p.thisProjectileType = Projectile::ProjectileType::Grenade;
    p.LifeTime = kGrenadeLife;
  });
  return t;
}

const Template& RocketTemplate() {
  static const Template t("Rocket", [](Entity& root) {
    static const auto body = Shared("Rocket Body", kRocketColour);
    static const auto glow = Shared("Rocket Glow", kFlame, Color(1.f, 0.55f, 0.1f, 1.f));
    // Without gravity the rocket keeps a straight line. Its solid collider is a small sphere at
    // the middle; the casing's ends, 0.25 away, have no solid collider but lie within the 0.3
    // trigger.
    auto& p = Shell(root, kRocketMass, kRocketRadius, false);
    p.thisProjectileType = Projectile::ProjectileType::Rocket;
    p.AddForceOnce = false;
    p.LifeTime = kRocketLife;
    // The casing lies along forward; the nozzle glows at the back.
    auto& casing = root.world().CreateEntity("Casing", &root);
    // The cylinder mesh stands along y; a quarter turn about x lays it along z, the direction of
    // flight.
    casing.SetLocalEuler(Vec3(90.f, 0.f, 0.f));
    casing.Add<MeshRenderer>(Mesh::Cylinder(kRocketRadius, kRocketLength, 10), body);
    auto& nozzle = root.world().CreateEntity("Nozzle", &root);
    // Half the casing's length behind the centre, z = -0.25, which is its rear end.
    nozzle.SetLocalPosition(Vec3(0.f, 0.f, -kRocketLength * 0.5f));
    nozzle.SetLocalEuler(Vec3(0.f, 180.f, 0.f));  // exhaust leaves backwards
    // A tenth wider than the casing, so the glow shows around its rim.
    nozzle.Add<MeshRenderer>(Mesh::Sphere(kRocketRadius * 1.1f, 10, 6), glow);
    nozzle.Add<Light>(Light::Type::Point, kFlame, 2.f, 4.f);
    auto& trail = nozzle.Add<ParticleEffect>();
    // Unlike the explosion's puffs this one loops at a steady rate. With 90 particles a second
    // living 0.45 seconds, about 40 are in the air at a time.
    trail.burstCount = 4;
    trail.rate = 90.f;
    trail.loop = true;
    trail.lifetime = 0.45f;
    trail.speed = 1.f;
    trail.spread = 12.f;
    trail.gravity = -0.5f;  // hot smoke rises a little
    trail.startColor = kFlame;
    // Alpha 0 at the end lets the smoke thin out instead of vanishing abruptly.
    trail.endColor = Color(0.35f, 0.35f, 0.35f, 0.f);
    trail.startSize = 0.14f;
    trail.endSize = 0.3f;
  });
  return t;
}

const Template& SpikeTemplate() {
  static const Template t("Spike", [](Entity& root) {
    static const auto mat = Shared("Spike Steel", kSpikeColour);
    root.SetTag(kProjectileTag);
    root.SetLayer(LayerIndex(game::Layer::Default));
    root.Add<MeshRenderer>(Mesh::Box(kSpikeSize), mat);
    auto& body = root.Add<RigidBody>();
    body.SetMass(kSpikeMass);
    // Flies level, driven by the force that its own component applies.
    body.SetUseGravity(false);
    body.SetCollisionDetection(CollisionDetection::ContinuousDynamic);
    // Matches the mesh exactly, so the spike collides along its whole 0.6 length, unlike the
    // rocket with its sphere.
    root.Add<BoxCollider>(kSpikeSize);
    auto& thud = root.Add<SoundSource>();
    // Not set to play on start, so launching a spike does not sound the thud.
    thud.clip = SpikeThudSound();
    thud.spatialBlend = 1.f;
    // Force mode scales with mass and step time, so it suits a push sustained over time more than
    // a single kick.
    root.Add<game::SpikeProjectile>().thisForceMode = ForceMode::Force;
  });
  return t;
}

const Template& ExplosionTemplate() {
  static const Template t("Explosion", [](Entity& root) {
    // The smoke lives longest, so the root ends last and takes the rest with it.
    Burst(root.Add<ParticleEffect>(), 40, 1.6f, 2.5f, 180.f, -1.5f, Color(0.3f, 0.28f, 0.25f, 0.8f),
          Color(0.15f, 0.15f, 0.15f, 0.f), 0.5f, 1.4f);
    // Gone after about 0.6 seconds, well before the smoke's 1.6. The positive gravity pulls the
    // sparks down while the smoke, with a negative one, drifts up.
    auto& fire = root.world().CreateEntity("Fireball", &root);
    Burst(fire.Add<ParticleEffect>(), 140, 0.6f, 7.f, 180.f, 2.f, Color(1.f, 0.9f, 0.4f, 1.f),
          Color(0.9f, 0.2f, 0.f, 0.f), 0.45f, 0.15f);
    auto& flash = root.world().CreateEntity("Flash", &root);
    Burst(flash.Add<ParticleEffect>(), 8, 0.12f, 0.5f, 180.f, 0.f, Color(1.f, 1.f, 0.9f, 1.f),
          Color(1.f, 0.7f, 0.3f, 0.f), 2.5f, 3.5f);
    // On the flash's entity, so the light disappears with the flash after little more than a tenth
    // of a second.
    flash.Add<Light>(Light::Type::Point, kFlame, 6.f, 8.f);
    // Placed on the root, the longest-lived part; on the fireball or the flash it would be cut off
    // when that entity is removed.
    auto& sound = root.Add<SoundSource>();
    sound.clip = ExplosionSound();
    sound.spatialBlend = 1.f;
    sound.playOnStart = true;
  });
  return t;
}

// A noise burst for the blast over a low sweep falling from 110 to 32. Mixed once, then shared by
// all explosions.
std::shared_ptr<const SoundClip> ExplosionSound() {
  static const std::shared_ptr<const SoundClip> clip = synth::Mix(
      {synth::NoiseBurst(1.1f, 0.9f, 0.25f, {0.002f, 0.15f, 0.45f, 0.8f}, 7),
       synth::Sweep(110.f, 32.f, 0.9f, 0.8f, synth::Wave::Sine, {0.002f, 0.1f, 0.6f, 0.6f})},
      "explosion");
  return clip;
}

// Same recipe as the explosion but higher and far shorter, and likewise synthesised only once.
std::shared_ptr<const SoundClip> SpikeThudSound() {
  static const std::shared_ptr<const SoundClip> clip =
      synth::Mix({synth::NoiseBurst(0.08f, 0.6f, 0.5f, {0.001f, 0.03f, 0.2f, 0.04f}, 3),
                  synth::Sweep(240.f, 90.f, 0.12f, 0.6f, synth::Wave::Triangle, {0.001f, 0.04f, 0.3f, 0.05f})},
                 "spike thud");
  return clip;
}

}  // namespace content
