#pragma once
// A grenade or rocket: launched along its forward axis at its start step, optionally
// thrusting every physics step, turning and spiralling when a rocket bounces, and
// exploding at the end of its life time, on a direct hit on a hit zone, or when a pellet
// strikes it. The blast damages the hit zones and knocks away the gib parts in its sphere;
// nothing else is touched, least of all the player.
#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "platform/physics/PhysicsLayers.h"

namespace platform {
class Collider;
struct Contact;
}  // namespace platform

namespace game {

class Projectile : public platform::Component {
 public:
  enum class ProjectileType { Grenade, Rocket, Spike };

  ProjectileType thisProjectileType = ProjectileType::Grenade;
  bool AddForceOnce = true;  // false: thrusts every physics step as well
  int DamageAmount = 50;     // direct hit and blast, to each hit zone
  platform::Template Explosion;  // created where it explodes; empty creates none
  float ForceMultiplier = 5.f;   // launch impulse and thrust; each rocket bounce raises it
  float LifeTime = 7.f;          // seconds from the start step to the explosion
  float Radious = 4.f;           // blast radius
  bool spent = false;            // exploded or hit: further trigger entries are ignored
  bool spiralling = false;       // adds the spiral torque to the thrust
  platform::LayerMask Enemies = 0;  // the layers that the blast searches

  void OnCreate() override;
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnTriggerEntered(platform::Collider& other) override;
  void OnCollided(const platform::Contact& contact) override;

  // Explodes, then destroys its object. Pellets and the life time reach it too.
  void DisableThis();

 private:
  void Explode();
};

}  // namespace game
