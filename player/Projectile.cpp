#include "player/Projectile.h"

#include "enemies/DamageTaker.h"
#include "enemies/ZombiePart.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

using namespace platform;

namespace game {

namespace {
constexpr float kBounceRaise = 0.45f;   // ForceMultiplier gained at every rocket bounce
constexpr float kBounceKick = 3.f;      // velocity change along the contact normal
constexpr float kPushOnStruck = 10.f;   // impulse given to a body that the projectile strikes
constexpr const char* kDisableThis = "DisableThis";
constexpr const char* kEnemyTag = "Enemy";
}  // namespace

void Projectile::OnCreate() { Expose(kDisableThis, &Projectile::DisableThis); }

void Projectile::OnStart() {
  if (auto* body = entity().Get<RigidBody>())
    body->AddForce(entity().Forward() * ForceMultiplier, ForceMode::Impulse);
  Invoke(kDisableThis, LifeTime);
}

void Projectile::OnPhysicsStep() {
  if (AddForceOnce) return;
  auto* body = entity().Get<RigidBody>();
  if (!body) return;
  const float h = DeltaTime();
  body->AddForce(entity().Forward() * ForceMultiplier * h, ForceMode::Force);
  if (spiralling) body->AddTorque(entity().Right() * h, ForceMode::Force);
}

void Projectile::OnTriggerEntered(Collider& other) {
  if (spent || IsPendingDestroy() || !other.entity().CompareTag(kEnemyTag)) return;
  // A zone without a damage taker is no hit: the projectile flies on.
  auto* zone = other.entity().Get<DamageTaker>();
  if (!zone) return;
  zone->TakeDamage(static_cast<float>(DamageAmount), true);
  spent = true;
  DisableThis();
}

void Projectile::OnCollided(const Contact& contact) {
  if (IsPendingDestroy()) return;
  if (thisProjectileType == ProjectileType::Rocket && !contact.points.empty()) {
    const Vec3 normal = contact.points.front().normal;
    ForceMultiplier += kBounceRaise;
    entity().SetRotation(LookRotation(normal, std::abs(normal.y) > 0.99f ? kForward : kUp));
    spiralling = true;
    if (auto* body = entity().Get<RigidBody>()) body->AddForce(normal * kBounceKick, ForceMode::VelocityChange);
  }
  if (contact.collider) {
    if (auto* struck = contact.collider->entity().Get<RigidBody>())
      struck->AddForce(entity().Forward() * kPushOnStruck, ForceMode::Impulse);
  }
}

void Projectile::DisableThis() {
  // A pellet and a hit in the same step must not blow it up twice.
  if (IsPendingDestroy() || entity().IsPendingDestroy()) return;
  Explode();
  world().Destroy(entity());
}

void Projectile::Explode() {
  const Vec3 at = entity().Position();
  if (Explosion) world().Spawn(Explosion, at, entity().Rotation());
  if (auto* physics = world().FindService<PhysicsWorld>()) {
    for (Collider* c : physics->OverlapSphere(at, Radious, Enemies)) {
      // Damage can end an enemy and its parts; look each one up as it comes.
      Ref<Entity> hit(c->entity());
      if (auto* zone = hit->Get<DamageTaker>()) zone->TakeDamage(static_cast<float>(DamageAmount), true);
      if (!hit) continue;
      if (auto* part = hit->Get<ZombiePart>()) part->TakeDamage();
    }
  }
  spent = true;
}

}  // namespace game
