#pragma once
// One zombie or skeleton: sets itself up (detector sphere, patrol points, hit zones),
// rests, wanders, notices the player, chases and attacks it, groans, and can be paused.
// Hits reach it only through its hit zones (DamageTaker); a kill bursts it into gibs,
// drops it as a ragdoll or plays a death animation, and its Dead step scatters loot.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace platform {
class Animator;
class Material;
class NavAgent;
class RigidBody;
class SkinRenderer;
class SoundClip;
class SoundSource;
}  // namespace platform

namespace game {
using platform::Animator, platform::Component, platform::Entity, platform::Material, platform::NavAgent,
    platform::Ref, platform::RigidBody, platform::SkinRenderer, platform::SoundClip, platform::SoundSource,
    platform::Template;

class FPS_Player_Controller;

class Enemy : public Component {
 public:
  static constexpr int kOrder = 210;
  enum class EnemyType { Zombie = 0, Skeleton = 1 };
  enum class ZombieState { Idle = 0, Wandering = 1, Chasing = 2, Attacking = 3, Hit = 4, Dying = 5, Dead = 6 };

  Enemy();

  Ref<NavAgent> thisAgent;
  Ref<Animator> thisAnimator;
  Ref<Entity> player;
  Ref<FPS_Player_Controller> playerController;
  int currentHealth = 100;  // editor
  bool isAlive = true;      // editor
  bool isPaused = false;
  float maxWanderingTime = 4.f;  // the template may set it; a spent budget refills to that
  EnemyType thisEnemyType = EnemyType::Zombie;           // editor
  ZombieState currentZombieState = ZombieState::Idle;   // editor
  bool playerDetected = false;
  float attackRate = 0.66f;
  float currentAttack = 0.f;
  float attackRange = 1.2f;
  int Damage = 15;  // editor
  float hitDuration = 0.2f;
  float hitTimer = 0.f;
  std::vector<Ref<SkinRenderer>> zombies;
  int randomSkin = 0;
  std::vector<Ref<RigidBody>> rigidBodies;
  bool gibs = false;     // editor; the start step overwrites it
  bool ragdoll = false;  // editor
  std::shared_ptr<Material> ZombieNoEyes;  // editor
  Template BloodExplosion;                 // editor
  Ref<SoundSource> thisAudioSource;
  std::vector<std::shared_ptr<const SoundClip>> RandomZombieSounds;  // editor
  std::vector<Template> Gold, Health, Ammo;                          // editor
  int PatrolPointCount = 4;        // editor; the start step draws it
  float patrolDistance = 5.f;      // editor
  uint32_t PatrolPointsMask = 0;   // editor
  std::vector<Ref<Entity>> patrolPoints;
  Ref<Entity> target;
  int currentPatrolPoint = 0;
  float restTimer = 0.f;
  float restDuration = 2.f;
  std::vector<Template> prefabs;  // editor

  void OnStart() override;
  void OnFrame() override;

  void PlayerDetected();
  void SetPause(bool pause);
  void AttackAnimationEvent();
  void FootStep() {}
  void PlayRandomZombieSound();
  bool IsPaused() const { return isPaused; }

  // Damage, death and loot. TakeDamage tests neither isAlive nor the state: every lethal
  // call runs the death steps again (a blast over many zones bursts once per zone).
  void TakeDamage(float incDamage, bool isHeadShot);
  // The spike's instant death: a ragdoll with dead eyes.
  void Kill();
  void DropLoot();

  // Steps of the start step, reachable for tests.
  void SetupPlayerDetector();
  void SetupPatrolPoints();
  void SpawnRandomPrefab();

 private:
  float wanderingBudget = 4.f;  // maxWanderingTime as the start step found it
  void IdleStep(float dt);
  void WanderingStep(float dt);
  void ChasingStep(float dt);
  void AttackingStep(float dt);
  void HitStep(float dt);
  void DeadStep();
  void NextPatrolPoint();
  void DampSpeed(float value, float dt);
  void AgentStopped(bool stopped);
  void Die(bool isHeadShot);
  void SwitchOffRootCollider();
  // The ragdoll's hit zones stop following the animation and fall under physics.
  void MakeBodiesLive(bool stopThem);
  void SpawnLoot(const Template& t);
};

}  // namespace game
