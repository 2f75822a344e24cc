/*
 * Runs an enemy from its setup to its removal. OnStart assembles agent, detector, skin, ragdoll
 * bodies, patrol route and sound, and OnFrame then steps one state per frame. Idle and Wandering
 * alternate until PlayerDetected sets the flag that leads to Chasing, which trades places with
 * Attacking by distance to the player. Damage from the body parts comes in through TakeDamage,
 * which ends in Hit or in Die. Die and Kill only prepare the body and set the Dead state; DeadStep
 * then drops the loot, reports the death and destroys the entity.
 */
#include "enemies/Enemy.h"

#include <cmath>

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
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RagdollJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/SkinRenderer.h"
#include "player/FPS_Player_Controller.h"

using namespace platform;

namespace game {

namespace {
// Path-following agent.
constexpr float kAgentRadius = 0.3f;
constexpr float kAgentAngularSpeed = 50.f;  // degrees per second
constexpr float kWanderSpeed = 1.f;
constexpr float kChaseSpeed = 2.f;
constexpr float kStartStoppingDistance = 0.f;

// What differs by enemy type: reach of the attack, and where the agent stops short of the
// player (inside that reach).
struct TypeTuning {
  float attackRange;
  float stoppingDistance;
};
// The stopping distance must stay below the attack range. ChasingStep attacks only when closer
// than the range, so an agent that halted at or beyond it would stand there and never strike.
constexpr TypeTuning kZombieTuning{1.2f, 0.9f};
constexpr TypeTuning kSkeletonTuning{1.5f, 1.0f};
const TypeTuning& TuningOf(Enemy::EnemyType type) {
  return type == Enemy::EnemyType::Skeleton ? kSkeletonTuning : kZombieTuning;
}

// Detector sphere: centred ahead so that it sees far in front and little behind.
constexpr float kDetectorAhead = 4.f;
// With the centre 4 ahead, a radius of 7 reaches 11 units to the front and 3 to the back.
constexpr float kDetectorRadius = 7.f;

// Patrol points: rays cast one unit up, the point pulled one unit back from what the ray
// met, then snapped to the navigation mesh.
constexpr int kPatrolTriesMin = 2, kPatrolTriesMax = 6;
constexpr float kPatrolRayLift = 1.f;
constexpr float kPatrolWallGap = 1.f;
constexpr float kPatrolSnapDistance = 0.5f;
constexpr float kArriveDistance = 0.5f;

// Draw ranges of the start step and the Dead step.
constexpr float kRestMin = 1.f, kRestMax = 3.f;
constexpr int kStartTurnSteps = 360;  // whole degrees
constexpr float kDeathTurn = 45.f;    // either way

// Animator "Speed" targets and their damping time.
constexpr float kStandBlend = 0.f, kWalkBlend = 0.5f, kRunBlend = 1.f;
constexpr float kSpeedDamping = 0.2f;

// At 60 frames per second this closes about 8 percent of the remaining angle each frame, so the
// turn starts fast and eases out.
constexpr float kAttackTurnRate = 5.f;  // blend factor per second toward the player
constexpr float kJointProjection = 0.4f;

// Death and loot.
constexpr float kGibTiltRange = 7.f;     // the blood explosion leans this far fore or aft
constexpr float kGibTiltBase = -90.f;    // turns its forward axis up
constexpr int kDeathAnimations = 2;      // "RandomDeath" 0 or 1
constexpr int kLootKinds = 5;            // gold, health, ammunition, nothing, gold
constexpr int kLootGoldA = 0, kLootHealth = 1, kLootAmmo = 2, kLootGoldB = 4;
constexpr size_t kRepeatedGold = 2;      // the Gold entry the loop copies
// The upper bound of a whole-number draw is excluded, so this gives 1 to 10.
constexpr int kGoldPassMin = 1, kGoldPassMax = 11;
const Vec3 kDropLift{0.f, 1.f, 0.f};     // loot and blood explosion appear this far up

// Groans.
constexpr float kGroanSpatialBlend = 0.98f;
constexpr float kGroanMaxDistance = 75.f;
constexpr float kGroanFirstMin = 1.f, kGroanFirstMax = 10.f;
constexpr float kGroanPeriodMin = 10.f, kGroanPeriodMax = 15.f;
constexpr float kGroanVolumeMin = 0.7f, kGroanVolumeMax = 1.f;
// The same heading with no tilt. Looking straight up or down, the heading is where the
// back of the head points.
Quat Upright(Quat rotation) {
  Vec3 ahead = rotation * kForward;
  ahead.y = 0.f;
  if (glm::length(ahead) < 1e-3f) {
    ahead = -(rotation * kUp);
    ahead.y = 0.f;
  }
  // Normalising a vector of almost no length would give NaN, so a rotation without a usable
  // heading is returned as it is.
  return glm::length(ahead) < 1e-6f ? rotation : LookRotation(glm::normalize(ahead));
}

// The attack turn tilts toward a player above or below; every other state stands upright.
void StandUpright(Entity& e) {
  // The y of the turned up axis is the cosine of the tilt. The tolerance lets tilts below about
  // 0.08 degrees pass, so an upright enemy is not rotated anew each frame.
  if ((e.Rotation() * kUp).y < 1.f - 1e-6f) e.SetRotation(Upright(e.Rotation()));
}
}  // namespace

// InvokeRepeating in OnStart finds the method by this string, so the two must match.
Enemy::Enemy() { Expose("PlayRandomZombieSound", &Enemy::PlayRandomZombieSound); }

// The order matters in places: the detector is attached before the random turn so that it turns
// along, the patrol rays fan out from the heading after that turn, and the animator and bodies are
// taken from the skin chosen just before.
void Enemy::OnStart() {
  World& w = world();
  Random& rand = w.Rand();

  auto& agent = entity().Add<NavAgent>();
  agent.radius = kAgentRadius;
  agent.speed = kWanderSpeed;
  agent.angularSpeed = kAgentAngularSpeed;
  agent.stoppingDistance = kStartStoppingDistance;
  thisAgent = Ref<NavAgent>(agent);

  SetupPlayerDetector();
  restDuration = rand.Float(kRestMin, kRestMax);
  entity().TurnAboutUp(static_cast<float>(rand.Int(0, kStartTurnSteps)));

  zombies.clear();
  for (SkinRenderer* skin : entity().GetAllInChildren<SkinRenderer>()) zombies.emplace_back(skin);
  // All skins go dark first, so that exactly the chosen one shows whatever was active in the
  // scene.
  for (auto& z : zombies)
    if (z && z->entity().Parent()) z->entity().Parent()->SetActive(false);
  Entity* activeSkin = nullptr;
  // A negative randomSkin becomes a huge number in the cast and fails this test like one past the
  // end. The enemy then has no animator and no bodies, which the later steps allow for.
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
    // Zones that already carry a DamageTaker keep it along with the blood effect set on it.
    if (!bone.Get<DamageTaker>()) bone.Add<DamageTaker>();
    // Kinematic and without gravity, the bodies follow the animated bones until MakeBodiesLive
    // hands them to physics.
    body->SetKinematic(true);
    body->SetUseGravity(false);
    bone.SetTag("Enemy");
    if (auto* joint = bone.Get<RagdollJoint>()) joint->projectionDistance = kJointProjection;
  }

  SetupPatrolPoints();

  // Skeletons never burst, while about half of the zombies do, since the draw is 0 or 1. The
  // bursting branch leaves ragdoll as it was, and Die looks at that flag when a head shot rules
  // bursting out.
  if (thisEnemyType == EnemyType::Skeleton) {
    gibs = false;
    ragdoll = true;
  } else if (rand.Int(0, 2) == 1) {
    gibs = true;
  } else {
    gibs = false;
    ragdoll = true;
  }
  attackRange = TuningOf(thisEnemyType).attackRange;

  if (auto* pc = w.FindFirst<FPS_Player_Controller>()) player = Ref<Entity>(pc->entity());
  if (player) playerController = Ref<FPS_Player_Controller>(player->Get<FPS_Player_Controller>());

  auto& source = entity().Add<SoundSource>();
  source.spatialBlend = kGroanSpatialBlend;
  source.maxDistance = kGroanMaxDistance;
  thisAudioSource = Ref<SoundSource>(source);

  // Delay and period are drawn once per enemy, so a group does not groan in step.
  const float firstDelay = rand.Float(kGroanFirstMin, kGroanFirstMax);
  const float period = rand.Float(kGroanPeriodMin, kGroanPeriodMax);
  InvokeRepeating("PlayRandomZombieSound", firstDelay, period);

  if (auto* manager = w.FindFirst<DungeonManager>()) entity().SetParent(&manager->entity(), true);
  SpawnRandomPrefab();
  // WanderingStep counts maxWanderingTime itself down, so the full value is saved here to refill
  // it.
  wanderingBudget = maxWanderingTime;
}

void Enemy::SetupPlayerDetector() {
  Entity& sphere = world().CreateEntity("Detector");
  sphere.SetPosition(entity().Position() + entity().Forward() * kDetectorAhead);
  sphere.SetParent(&entity(), true);
  sphere.Add<SphereCollider>(kDetectorRadius).SetTrigger(true);
  sphere.SetLayer(LayerIndex(Layer::Detector));  // default rays skip it
  sphere.Add<Detector>();
}

void Enemy::SetupPatrolPoints() {
  World& w = world();
  // The added 1 makes the maximum of 6 reachable.
  PatrolPointCount = w.Rand().Int(kPatrolTriesMin, kPatrolTriesMax + 1);
  const std::string& name = entity().Name();
  // The points hang from a holder of their own and not from the enemy, which would otherwise carry
  // its targets along as it walks.
  Entity& holder = w.CreateEntity(name + "_PatrolPoints");
  holder.SetPosition(entity().Position());
  auto& physics = w.Service<PhysicsWorld>();
  auto& mesh = w.Service<NavMesh>();
  for (int i = 0; i < PatrolPointCount; ++i) {
    Entity& point = w.CreateEntity("PatrolPoint");
    point.SetPose(entity().Position(), entity().Rotation());
    // Spreads the headings evenly over the circle: four tries look at 0, 90, 180 and 270 degrees
    // from the enemy's own heading.
    point.TurnAboutUp(360.f / static_cast<float>(PatrolPointCount) * static_cast<float>(i));
    const Vec3 forward = point.Forward();
    const Vec3 lift = kUp * kPatrolRayLift;
    // The lift keeps the ray clear of the floor and is taken off again from the hit. A wall met 5
    // units away gives a point 4 units away at the enemy's height.
    const auto hit = physics.Raycast(point.Position() + lift, forward, patrolDistance, PatrolPointsMask);
    if (hit) point.SetPosition(hit->point - forward * kPatrolWallGap - lift);
    else point.SetPosition(point.Position() + forward * patrolDistance);
    // Points further than 0.5 from the mesh are dropped, so the route may hold fewer points than
    // PatrolPointCount, or none. Code that walks it must go by patrolPoints.size().
    if (auto onMesh = mesh.NearestPointOnMesh(point.Position(), kPatrolSnapDistance)) {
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

// The detection test comes after the step, so it overrides a change between Idle and Wandering
// made in the same frame. An enemy killed while paused stays in the Dead state until the pause
// ends, because DeadStep runs only from here.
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
  if (thisAnimator) thisAnimator->SetFloat("Speed", value, kSpeedDamping, dt);
}

void Enemy::AgentStopped(bool stopped) {
  if (thisAgent) thisAgent->SetStopped(stopped);
}

// Wraps to the first point after the last, so a route of a single point keeps returning to it.
void Enemy::NextPatrolPoint() {
  if (patrolPoints.empty()) return;
  currentPatrolPoint += 1;
  if (currentPatrolPoint >= static_cast<int>(patrolPoints.size())) currentPatrolPoint = 0;
  target = patrolPoints[static_cast<size_t>(currentPatrolPoint)];
}

void Enemy::IdleStep(float dt) {
  DampSpeed(kStandBlend, dt);
  AgentStopped(true);
  restTimer += dt;
  if (restTimer >= restDuration) {
    restTimer = 0.f;
    currentZombieState = ZombieState::Wandering;
  }
}

void Enemy::WanderingStep(float dt) {
  DampSpeed(kWalkBlend, dt);
  AgentStopped(false);
  if (thisAgent) thisAgent->speed = kWanderSpeed;
  // No point of the route found the mesh: rest where it stands.
  if (!target) {
    currentZombieState = ZombieState::Idle;
    return;
  }
  if (Distance(entity().Position(), target->Position()) > kArriveDistance) {
    if (thisAgent) thisAgent->SetDestination(target->Position());
    // Only time spent on the way counts. When it runs out the point is given up, so an enemy that
    // cannot reach it does not push toward it forever.
    maxWanderingTime -= dt;
    if (maxWanderingTime <= 0.f) {
      NextPatrolPoint();
      maxWanderingTime = wanderingBudget;
      currentZombieState = ZombieState::Idle;
    }
  } else {
    NextPatrolPoint();
    currentZombieState = ZombieState::Idle;
  }
}

void Enemy::ChasingStep(float dt) {
  DampSpeed(kRunBlend, dt);
  // AttackingStep may have left the body tilted toward a player on another level.
  StandUpright(entity());
  // Woken by a projectile with no player in the scenes: nothing to chase yet.
  if (!player) {
    AgentStopped(true);
    return;
  }
  AgentStopped(false);
  if (thisAgent) {
    thisAgent->speed = kChaseSpeed;
    thisAgent->SetDestination(player->Position());
  }
  // AttackingStep returns to Chasing at exactly this range or more, so each distance belongs to
  // just one of the two states.
  if (Distance(entity().Position(), player->Position()) < attackRange) currentZombieState = ZombieState::Attacking;
}

void Enemy::AttackingStep(float dt) {
  DampSpeed(kStandBlend, dt);
  if (!player || Distance(entity().Position(), player->Position()) >= attackRange) {
    StandUpright(entity());
    currentZombieState = ZombieState::Chasing;
    return;
  }
  if (thisAgent) {
    // Clears the speed left from the chase as well, so that the enemy does not slide on while it
    // strikes.
    thisAgent->SetVelocity(Vec3(0.f));
    thisAgent->SetStopped(true);
  }
  // Time adds up only in this state and is kept when the player steps out of range, so coming back
  // does not restart the wait.
  currentAttack += dt;
  const Vec3 toPlayer = player->Position() - entity().Position();
  // A direction of no length has no rotation to look along. The blend factor is capped at 1
  // because a frame longer than 0.2 seconds would otherwise turn past the player.
  if (glm::length(toPlayer) > 1e-5f)
    entity().SetRotation(Slerp(entity().Rotation(), LookRotation(toPlayer), std::min(1.f, kAttackTurnRate * dt)));
  // attackRate is the number of seconds between two swings, so a larger value attacks less often.
  // The trigger only starts the clip; the damage follows from AttackAnimationEvent.
  if (currentAttack >= attackRate) {
    if (thisAnimator) thisAnimator->SetTrigger("Attack");
    currentAttack = 0.f;
  }
}

void Enemy::HitStep(float dt) {
  DampSpeed(kStandBlend, dt);
  AgentStopped(true);
  hitTimer += dt;
  if (hitTimer >= hitDuration) {
    hitTimer = 0.f;
    // TakeDamage has already called PlayerDetected, so a struck enemy gives chase even if it was
    // resting before.
    currentZombieState = ZombieState::Chasing;
  }
}

void Enemy::DeadStep() {
  AgentStopped(true);
  if (thisAnimator) thisAnimator->SetFloat("Speed", kStandBlend);
  // Must come before DropLoot, which gives the loot this rotation.
  entity().TurnAboutUp(world().Rand().Float(-kDeathTurn, kDeathTurn));
  DropLoot();
  // Looks the player up once more, so that the kill is also counted for a player who was not there
  // when this enemy started.
  PlayerDetected();
  if (playerController) playerController->DeductZombie();
  isAlive = false;
  world().Destroy(entity());
}

void Enemy::TakeDamage(float incDamage, bool isHeadShot) {
  // Fractions are lost: a limb hit of 25 arrives halved as 12.5 and takes 12 health. A hit below 1
  // takes nothing but still wakes and staggers the enemy.
  currentHealth -= static_cast<int>(std::floor(incDamage));
  if (currentHealth >= 1) {
    PlayerDetected();
    if (thisAnimator) thisAnimator->SetTrigger("Hit");
    currentZombieState = ZombieState::Hit;
    return;
  }
  Die(isHeadShot);
}

// Chooses one of three ends: bursting into blood, going limp, or playing a death clip. A head shot
// never bursts the body, since DamageTaker shoots off just the head and the rest has to remain.
void Enemy::Die(bool isHeadShot) {
  World& w = world();
  SwitchOffRootCollider();
  if (gibs && !isHeadShot) {
    if (BloodExplosion) {
      const float d = w.Rand().Float(-kGibTiltRange, kGibTiltRange);
      // Leans the effect's forward axis to between -97 and -83 degrees of pitch, which is nearly
      // straight up.
      const Quat rotation = entity().Rotation() * AngleAxis(d + kGibTiltBase, kRight);
      w.Spawn(BloodExplosion, entity().Position() + kDropLift, rotation);
    }
    for (auto& body : rigidBodies)
      if (body) w.Destroy(body->entity());
  } else if (ragdoll) {
    // A running animator would keep writing the bone poses and fight the physics.
    if (thisAnimator) thisAnimator->SetEnabled(false);
    MakeBodiesLive(false);
  } else if (thisAnimator) {
    thisAnimator->SetInt("RandomDeath", w.Rand().Int(0, kDeathAnimations));
    thisAnimator->SetTrigger("Dead");
  }
  currentZombieState = ZombieState::Dead;
  entity().SetLayer(LayerIndex(Layer::Default));
}

// Ends the enemy without any damage or gibbing: the bodies go limp from a standstill, move to the
// Corpse layer and, if ZombieNoEyes is set, the shown skin takes that material.
void Enemy::Kill() {
  SwitchOffRootCollider();
  if (thisAnimator) thisAnimator->SetEnabled(false);
  currentZombieState = ZombieState::Dead;
  MakeBodiesLive(true);
  for (auto& body : rigidBodies)
    if (body) body->entity().SetLayer(LayerIndex(Layer::Corpse));
  const auto skin = static_cast<size_t>(randomSkin);
  if (ZombieNoEyes && skin < zombies.size() && zombies[skin]) zombies[skin]->material = ZombieNoEyes;
}

void Enemy::SwitchOffRootCollider() {
  if (auto* collider = entity().Get<Collider>()) collider->SetEnabled(false);
}

void Enemy::MakeBodiesLive(bool stopThem) {
  for (auto& body : rigidBodies) {
    if (!body) continue;
    body->SetKinematic(false);
    body->SetUseGravity(true);
    if (stopThem) {
      // Drops whatever velocity the bodies hold, so that they fall from rest.
      body->SetVelocity(Vec3(0.f));
      body->SetAngularVelocity(Vec3(0.f));
    }
    // Sweeps the motion between steps, since small, fast limbs could otherwise pass through thin
    // floors and walls.
    body->SetCollisionDetection(CollisionDetection::ContinuousDynamic);
  }
}

// One draw out of five decides the kind: gold has two chances, and health, ammunition and nothing
// have one each.
void Enemy::DropLoot() {
  Random& rand = world().Rand();
  const int r = rand.Int(0, kLootKinds);
  auto oneOf = [&](const std::vector<Template>& loot) {
    // An empty list has no valid index to draw, so it yields no loot.
    if (!loot.empty()) SpawnLoot(loot[static_cast<size_t>(rand.Int(0, static_cast<int>(loot.size())))]);
  };
  if (r == kLootGoldA || r == kLootGoldB) {
    // One coin of any kind comes first, then 1 to 10 passes of the loop. The first pass always
    // runs, as the smallest draw is 1; a second follows in 9 of 10 cases, a third after that in 8
    // of 10. With two Gold entries or fewer the passes spawn nothing.
    oneOf(Gold);
    // Each pass draws afresh how many coins may lie there already, so long runs are rare.
    for (int made = 0; made < rand.Int(kGoldPassMin, kGoldPassMax); ++made)
      if (Gold.size() > kRepeatedGold) SpawnLoot(Gold[kRepeatedGold]);
  } else if (r == kLootHealth) {
    oneOf(Health);
  } else if (r == kLootAmmo) {
    oneOf(Ammo);
  }
}

void Enemy::SpawnLoot(const Template& t) {
  if (t) world().Spawn(t, entity().Position() + kDropLift, entity().Rotation());
}

// May be called any number of times, since it only refreshes the player, the stopping distance and
// the flag. It leaves the state alone; OnFrame moves a resting or wandering enemy on to Chasing.
void Enemy::PlayerDetected() {
  if (auto* pc = world().FindFirst<FPS_Player_Controller>()) player = Ref<Entity>(pc->entity());
  if (player) playerController = Ref<FPS_Player_Controller>(player->Get<FPS_Player_Controller>());
  if (thisAgent) thisAgent->stoppingDistance = TuningOf(thisEnemyType).stoppingDistance;
  playerDetected = true;
}

void Enemy::SetPause(bool pause) {
  isPaused = pause;
  if (pause) {
    AgentStopped(true);
    // Speed 0 freezes the pose in mid-clip, and 1 lets it go on from there.
    if (thisAnimator) thisAnimator->speed = 0.f;
  } else {
    // A dead enemy's agent stays halted. One that was resting is released too, but IdleStep stops
    // it again on its next run.
    if (isAlive) AgentStopped(false);
    if (thisAnimator) thisAnimator->speed = 1.f;
  }
}

void Enemy::PlayRandomZombieSound() {
  // The repeating call goes on regardless of state, so death and the sound option are checked on
  // each groan.
  if (!isAlive || !Options::SfxOn || !thisAudioSource) return;
  thisAudioSource->SetVolume(world().Rand().Float(kGroanVolumeMin, kGroanVolumeMax));
  if (RandomZombieSounds.empty()) return;
  const int i = world().Rand().Int(0, static_cast<int>(RandomZombieSounds.size()));
  thisAudioSource->PlayOneShot(RandomZombieSounds[static_cast<size_t>(i)], 1.f);
}

void Enemy::AttackAnimationEvent() {
  // The swing lands when the clip's event arrives, and AnimationEventPropagator has already made
  // sure that the enemy is alive.
  if (!isPaused && playerController) playerController->TakeDamage(Damage);
}

}  // namespace game
