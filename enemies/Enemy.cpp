#include "enemies/Enemy.h"

#include "enemies/DamageTaker.h"
#include "enemies/Detector.h"
#include "level/DungeonManager.h"
#include "level/GameLayers.h"
#include "level/PlayerSpawn.h"
#include "menus/Options.h"
#include "platform/animation/Animator.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RagdollJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/SkinRenderer.h"
#include "player/FPS_Player_Controller.h"

namespace game {

Enemy::Enemy() { Expose("PlayRandomZombieSound", &Enemy::PlayRandomZombieSound); }

void Enemy::OnStart() {
  World& w = world();
  Random& rand = w.Rand();

  auto& agent = entity().Add<NavAgent>();
  agent.radius = 0.3f;
  agent.speed = 1.f;
  agent.angularSpeed = 50.f;
  agent.stoppingDistance = 0.f;
  thisAgent = Ref<NavAgent>(agent);

  SetupPlayerDetector();
  restDuration = rand.Float(1.f, 3.f);
  entity().TurnAboutUp(static_cast<float>(rand.Int(0, 360)));

  zombies.clear();
  for (SkinRenderer* skin : entity().GetAllInChildren<SkinRenderer>()) zombies.emplace_back(skin);
  for (auto& z : zombies)
    if (z && z->entity().Parent()) z->entity().Parent()->SetActive(false);
  Entity* activeSkin = nullptr;
  if (static_cast<size_t>(randomSkin) < zombies.size() && zombies[static_cast<size_t>(randomSkin)]) {
    activeSkin = zombies[static_cast<size_t>(randomSkin)]->entity().Parent();
    if (activeSkin) activeSkin->SetActive(true);
  }
  thisAnimator = Ref<Animator>(activeSkin ? activeSkin->Get<Animator>() : nullptr);

  rigidBodies.clear();
  if (activeSkin)
    for (RigidBody* body : activeSkin->GetAllInChildren<RigidBody>()) rigidBodies.emplace_back(body);
  for (auto& body : rigidBodies) {
    Entity& bone = body->entity();
    if (!bone.Get<DamageTaker>()) bone.Add<DamageTaker>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
    bone.SetTag("Enemy");
    if (auto* joint = bone.Get<RagdollJoint>()) joint->projectionDistance = 0.4f;
  }

  SetupPatrolPoints();

  if (thisEnemyType == EnemyType::Skeleton) {
    gibs = false;
    ragdoll = true;
    attackRange = 1.5f;
  } else if (rand.Int(0, 2) == 1) {
    gibs = true;
  } else {
    gibs = false;
    ragdoll = true;
  }

  if (auto* pc = w.FindFirst<FPS_Player_Controller>()) player = Ref<Entity>(pc->entity());
  if (player) playerController = Ref<FPS_Player_Controller>(player->Get<FPS_Player_Controller>());

  auto& source = entity().Add<SoundSource>();
  source.spatialBlend = 0.98f;
  source.maxDistance = 75.f;
  thisAudioSource = Ref<SoundSource>(source);

  const float firstDelay = rand.Float(1.f, 10.f);
  const float period = rand.Float(10.f, 15.f);
  InvokeRepeating("PlayRandomZombieSound", firstDelay, period);

  if (auto* manager = w.FindFirst<DungeonManager>()) entity().SetParent(&manager->entity(), true);
  SpawnRandomPrefab();
}

void Enemy::SetupPlayerDetector() {
  Entity& sphere = world().CreateEntity("Detector");
  sphere.SetPosition(entity().Position() + entity().Forward() * 4.f);
  sphere.SetParent(&entity(), true);
  sphere.Add<SphereCollider>(7.f).SetTrigger(true);
  sphere.SetLayer(LayerIndex(Layer::Detector));  // default rays skip it
  sphere.Add<Detector>();
}

void Enemy::SetupPatrolPoints() {
  World& w = world();
  PatrolPointCount = w.Rand().Int(2, 7);
  const std::string& name = entity().Name();
  Entity& holder = w.CreateEntity(name + "_PatrolPoints");
  holder.SetPosition(entity().Position());
  auto& physics = w.Service<PhysicsWorld>();
  auto& mesh = w.Service<NavMesh>();
  for (int i = 0; i < PatrolPointCount; ++i) {
    Entity& point = w.CreateEntity("PatrolPoint");
    point.SetPose(entity().Position(), entity().Rotation());
    point.TurnAboutUp(360.f / static_cast<float>(PatrolPointCount) * static_cast<float>(i));
    const Vec3 forward = point.Forward();
    const auto hit = physics.Raycast(point.Position() + kUp, forward, patrolDistance, PatrolPointsMask);
    if (hit) point.SetPosition(hit->point - forward - kUp);
    else point.SetPosition(point.Position() + forward * patrolDistance);
    if (auto onMesh = mesh.NearestPointOnMesh(point.Position(), 0.5f)) {
      point.SetPosition(*onMesh);
      point.SetName(name + "_PatrolPoints_" + std::to_string(i));
      point.SetParent(&holder, true);
      patrolPoints.emplace_back(point);
    } else {
      w.Destroy(point);
    }
  }
  target = patrolPoints.empty() ? Ref<Entity>() : patrolPoints.front();
  currentPatrolPoint = 0;
  if (auto* spawn = w.FindFirst<PlayerSpawn>()) holder.SetParent(&spawn->entity(), true);
}

void Enemy::SpawnRandomPrefab() {
  if (prefabs.empty()) return;
  const int i = world().Rand().Int(0, static_cast<int>(prefabs.size()));
  world().Spawn(prefabs[static_cast<size_t>(i)], &entity());
}

void Enemy::OnFrame() {
  if (isPaused || !isAlive) return;
  const float dt = DeltaTime();
  switch (currentZombieState) {
    case ZombieState::Idle:
      IdleStep(dt);
      if (playerDetected) currentZombieState = ZombieState::Chasing;
      break;
    case ZombieState::Wandering:
      WanderingStep(dt);
      if (playerDetected) currentZombieState = ZombieState::Chasing;
      break;
    case ZombieState::Chasing: ChasingStep(dt); break;
    case ZombieState::Attacking: AttackingStep(dt); break;
    case ZombieState::Hit: HitStep(dt); break;
    case ZombieState::Dying: break;
    case ZombieState::Dead: DeadStep(); break;
  }
}

void Enemy::DampSpeed(float value, float dt) {
  if (thisAnimator) thisAnimator->SetFloat("Speed", value, 0.2f, dt);
}

void Enemy::AgentStopped(bool stopped) {
  if (thisAgent) thisAgent->SetStopped(stopped);
}

void Enemy::NextPatrolPoint() {
  if (patrolPoints.empty()) return;
  currentPatrolPoint += 1;
  if (currentPatrolPoint >= static_cast<int>(patrolPoints.size())) currentPatrolPoint = 0;
  target = patrolPoints[static_cast<size_t>(currentPatrolPoint)];
}

void Enemy::IdleStep(float dt) {
  DampSpeed(0.f, dt);
  AgentStopped(true);
  restTimer += dt;
  if (restTimer >= restDuration) {
    restTimer = 0.f;
    currentZombieState = ZombieState::Wandering;
  }
}

void Enemy::WanderingStep(float dt) {
  DampSpeed(0.5f, dt);
  AgentStopped(false);
  if (thisAgent) thisAgent->speed = 1.f;
  // No point of the route found the mesh: rest where it stands.
  if (!target) {
    currentZombieState = ZombieState::Idle;
    return;
  }
  if (Distance(entity().Position(), target->Position()) > 0.5f) {
    if (thisAgent) thisAgent->SetDestination(target->Position());
    maxWanderingTime -= dt;
    if (maxWanderingTime <= 0.f) {
      NextPatrolPoint();
      maxWanderingTime = 4.f;
      currentZombieState = ZombieState::Idle;
    }
  } else {
    NextPatrolPoint();
    currentZombieState = ZombieState::Idle;
  }
}

void Enemy::ChasingStep(float dt) {
  DampSpeed(1.f, dt);
  // Woken by a projectile with no player in the scenes: nothing to chase yet.
  if (!player) {
    AgentStopped(true);
    return;
  }
  AgentStopped(false);
  if (thisAgent) {
    thisAgent->speed = 2.f;
    thisAgent->SetDestination(player->Position());
  }
  if (Distance(entity().Position(), player->Position()) < attackRange) currentZombieState = ZombieState::Attacking;
}

void Enemy::AttackingStep(float dt) {
  DampSpeed(0.f, dt);
  if (!player || Distance(entity().Position(), player->Position()) >= attackRange) {
    currentZombieState = ZombieState::Chasing;
    return;
  }
  if (thisAgent) {
    thisAgent->SetVelocity(Vec3(0.f));
    thisAgent->SetStopped(true);
  }
  currentAttack += dt;
  const Vec3 toPlayer = player->Position() - entity().Position();
  if (glm::length(toPlayer) > 1e-5f)
    entity().SetRotation(Slerp(entity().Rotation(), LookRotation(toPlayer), std::min(1.f, 5.f * dt)));
  if (currentAttack >= attackRate) {
    if (thisAnimator) thisAnimator->SetTrigger("Attack");
    currentAttack = 0.f;
  }
}

void Enemy::HitStep(float dt) {
  DampSpeed(0.f, dt);
  AgentStopped(true);
  hitTimer += dt;
  if (hitTimer >= hitDuration) {
    hitTimer = 0.f;
    currentZombieState = ZombieState::Chasing;
  }
}

void Enemy::DeadStep() {
  AgentStopped(true);
  if (thisAnimator) thisAnimator->SetFloat("Speed", 0.f);
  entity().TurnAboutUp(world().Rand().Float(-45.f, 45.f));
  DropLoot();
  PlayerDetected();
  if (playerController) playerController->DeductZombie();
  isAlive = false;
  world().Destroy(entity());
}

void Enemy::PlayerDetected() {
  if (auto* pc = world().FindFirst<FPS_Player_Controller>()) player = Ref<Entity>(pc->entity());
  if (player) playerController = Ref<FPS_Player_Controller>(player->Get<FPS_Player_Controller>());
  if (thisAgent) thisAgent->stoppingDistance = thisEnemyType == EnemyType::Skeleton ? 1.0f : 0.9f;
  playerDetected = true;
}

void Enemy::SetPause(bool pause) {
  isPaused = pause;
  if (pause) {
    AgentStopped(true);
    if (thisAnimator) thisAnimator->speed = 0.f;
  } else {
    if (isAlive) AgentStopped(false);
    if (thisAnimator) thisAnimator->speed = 1.f;
  }
}

void Enemy::PlayRandomZombieSound() {
  if (!isAlive || !Options::SfxOn || !thisAudioSource) return;
  thisAudioSource->SetVolume(world().Rand().Float(0.7f, 1.f));
  if (RandomZombieSounds.empty()) return;
  const int i = world().Rand().Int(0, static_cast<int>(RandomZombieSounds.size()));
  thisAudioSource->PlayOneShot(RandomZombieSounds[static_cast<size_t>(i)], 1.f);
}

void Enemy::AttackAnimationEvent() {
  if (!isPaused && playerController) playerController->TakeDamage(Damage);
}

}  // namespace game
