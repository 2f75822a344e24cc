/*
 * Carries a spike from thrust to rest. OnPhysicsStep pushes it while OnFrame counts the powered
 * time down, and StopSpike freezes it when that time ends or it meets something it cannot pin. An
 * enemy's hit zone is joined to it, and the enemy is killed and pushed. isExpended ends the thrust
 * and the countdown, and keeps a spent spike from pinning anyone.
 */
#include "player/SpikeProjectile.h"

#include "enemies/DamageTaker.h"
#include "enemies/Enemy.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/RigidBody.h"

using namespace platform;

namespace game {

namespace {
constexpr const char* kEnemyTag = "Enemy";
}  // namespace

void SpikeProjectile::OnCreate() { dir = entity().Forward(); }

void SpikeProjectile::OnFrame() {
  if (isExpended) return;
  duration -= DeltaTime();
  if (duration <= 0.f) StopSpike();
}

void SpikeProjectile::OnPhysicsStep() {
  if (isExpended) return;
  if (auto* body = entity().Get<RigidBody>())
    body->AddForce(entity().Forward() * DeltaTime() * spikeLaunchPower, ForceMode::Force);
}

void SpikeProjectile::Thud() {
  if (auto* sound = entity().Get<SoundSource>()) sound->Play();
}

void SpikeProjectile::StopSpike() {
  // A pinned spike can still touch a wall and arrive here. It stays dynamic, since a kinematic one
  // would hold the joined body in place.
  if (!isAttached) {
    if (auto* body = entity().Get<RigidBody>()) {
      body->SetCollisionDetection(CollisionDetection::ContinuousSpeculative);
      body->SetKinematic(true);
    }
  }
  isExpended = true;
}

void SpikeProjectile::OnCollided(const Contact& contact) {
  if (!contact.collider) return;
  Entity& other = contact.collider->entity();
  if (!other.CompareTag(kEnemyTag)) {
    if (!isExpended) Thud();
    StopSpike();
    return;
  }
  if (isExpended) return;
  // A zone with no enemy behind it is struck like a wall.
  auto* zone = other.Get<DamageTaker>();
  Enemy* enemy = zone ? zone->GetEnemy() : nullptr;
  RigidBody* struck = contact.body;
  if (!enemy || !struck) {
    Thud();
    StopSpike();
    return;
  }
  isExpended = true;
  isAttached = true;
  auto* body = entity().Get<RigidBody>();
  if (body) {
    body->SetVelocity(Vec3(0.f));
    body->SetAngularVelocity(Vec3(0.f));
  }
  const Vec3 at = contact.points.empty() ? entity().Position() : contact.points.front().point;
  // Without contact points, the surface is taken to face straight back along the flight.
  const Vec3 normal = contact.points.empty() ? -dir : contact.points.front().normal;
  // Moved before the joint is made, so the pin holds at the point of contact.
  entity().SetPosition(at);
  auto& pin = other.Add<FixedJoint>();
  pin.connectedBody = body;
  joint = &pin;
  // Killed first, so the push meets a body that is already dynamic.
  enemy->Kill();
  Thud();
  struck->AddForce(dir * spikeAttachPower, thisForceMode);
  // A nearly vertical normal is parallel to kUp and cannot be combined with it into a rotation, so
  // kForward replaces it.
  if (BloodParticles) world().Spawn(BloodParticles, at, LookRotation(normal, std::abs(normal.y) > 0.99f ? kForward : kUp), &entity());
}

}  // namespace game
