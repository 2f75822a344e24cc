// The weapons half of the player: the gun tables, arming and switching, reload, the fire
// gate, the shotgun volley, the launchers, the ammunition reprieve and waking enemies.
#include <algorithm>
#include <cmath>
#include <string>

#include "enemies/DamageTaker.h"
#include "enemies/Enemy.h"
#include "enemies/ZombiePart.h"
#include "level/DungeonManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/UiText.h"
#include "player/AnimatedText.h"
#include "player/FPS_Player_Controller.h"
#include "player/Projectile.h"

using namespace platform;

namespace game {

namespace {
// The position in this list is the gun index. ActivateWeapon casts the same number to GunType, so
// this order must match the enum and the gun tables.
constexpr const char* kGunNames[FPS_Player_Controller::kGunCount] = {"Shotgun", "Grenade", "Rockets", "Spikes"};
constexpr int kPellets = 10;
constexpr float kPelletRange = 50.f;
constexpr float kPelletSpread = 0.5f;  // origins over a 1 x 1 square around the eye
constexpr float kPelletPush = 10.f;
constexpr float kLauncherAim = 10.f;
constexpr float kSpikeAim = 100.f;
constexpr float kWakeRadius = 15.f;
constexpr size_t kWakeMaxColliders = 50;
constexpr float kFireAxisThreshold = 0.5f;
constexpr int kEmptyMagazineBonus = 5;  // a gun without a magazine gets reserve on each reload
constexpr float kReprieveMessageTime = 3.f;

// Check an index here before passing it to At: a negative number cast to size_t becomes a huge
// one.
bool InTable(int i) { return i >= 0 && i < FPS_Player_Controller::kGunCount; }
size_t At(int i) { return static_cast<size_t>(i); }
}  // namespace

Animator* FPS_Player_Controller::currentGunAnimator() const { return entity().GetInChildren<Animator>(); }

// An index outside the table, or a gun whose availability is 0, leaves the current gun armed and
// changes nothing.
void FPS_Player_Controller::ActivateWeapon(int weaponIndex) {
  if (!InTable(weaponIndex) || GunAvailabale[At(weaponIndex)] == 0) return;
  const size_t w = At(weaponIndex);
  currentGunIndex = weaponIndex;
  // Every model is hidden before one is shown, so a single gun is visible whichever was armed
  // before.
  for (auto& gun : GunList)
    if (gun) gun->SetActive(false);
  if (GunList[w]) GunList[w]->SetActive(true);
  currentGunTip = GunTips[w];
  currentGunParticle = GunMuzzleParticles[w];
  currentGunType = static_cast<GunType>(weaponIndex);
  fireRate = FireRates[w];
  UpdateGunInfo();
  if (GunLabel) GunLabel->text = kGunNames[w];
}

// currentAmmo and maxAmmo are copies of the armed gun's table entries. Refresh them after a
// switch, because the fire gate and Reload work from the copies.
void FPS_Player_Controller::UpdateGunInfo() {
  if (!InTable(currentGunIndex)) return;
  currentAmmo = GunAmmos[At(currentGunIndex)];
  maxAmmo = MaxAmmos[At(currentGunIndex)];
}

// Fills the armed gun's magazine without drawing on its reserve.
void FPS_Player_Controller::UpdateGunInfoMax() {
  if (!InTable(currentGunIndex)) return;
  GunAmmos[At(currentGunIndex)] = MaxAmmos[At(currentGunIndex)];
  currentAmmo = GunAmmos[At(currentGunIndex)];
}

void FPS_Player_Controller::ShowReserve(int index) {
  if (AmmosText && InTable(index)) AmmosText->text = std::to_string(AvailabaleAmmos[At(index)]);
}

// Walks forward from the slot after the current one and wraps at the end: with four guns, slot 3
// continues at 0. The current gun is tried last, so it is armed again when it is the only valid
// one. Coming back to the first slot means that no gun qualified.
void FPS_Player_Controller::NextGun() {
  const int n = static_cast<int>(GunList.size());
  const int c = currentGunIndex;
  const int first = c + 1 >= n ? 0 : c + 1;
  auto valid = [&](int w) { return GunWeHave[At(w)] && GunAvailabale[At(w)] == 1; };
  int w = first;
  while (!valid(w)) {
    w = (w + 1) % n;
    if (w == first) {
      world().Logger().Info("No valid gun found.");
      ShowReserve(c);
      return;
    }
  }
  ActivateWeapon(w);
  world().Logger().Info("NextGun");
  ShowReserve(currentGunIndex);
}

// The same walk as NextGun, backwards. Adding n before the remainder keeps the index from going
// negative: with four guns, slot 0 gives (0 - 1 + 4) % 4 = 3.
void FPS_Player_Controller::PreviousGun() {
  const int n = static_cast<int>(GunList.size());
  const int c = currentGunIndex;
  const int first = c - 1 < 0 ? n - 1 : c - 1;
  auto valid = [&](int w) { return GunWeHave[At(w)] && GunAvailabale[At(w)] == 1; };
  int w = first;
  while (!valid(w)) {
    w = (w - 1 + n) % n;
    if (w == first) {
      world().Logger().Info("No valid gun found.");
      ShowReserve(c);
      return;
    }
  }
  ActivateWeapon(w);
  world().Logger().Info("PreviousGun");
  ShowReserve(currentGunIndex);
}

// Switching and reloading are handled before the ammunition check, because an empty gun returns
// early there and the player must still be able to change or refill it.
void FPS_Player_Controller::GetGuns() {
  Input& input = world().Service<Input>();
  if (Animator* a = currentGunAnimator()) a->SetFloat("Speed", std::min(glm::length(moveDirection), 1.f) * sprintSpeed);

  // Shoot sets this timer back to zero, so the shake lasts shakeDuration after the latest shot and
  // rapid fire keeps it going.
  shakeTimer += DeltaTime();
  if (shakeTimer >= shakeDuration) {
    if (ShakyCam) ShakyCam->SetActive(false);
    shakeTimer = 0.f;
  }

  const float wheel = input.Axis("Mouse ScrollWheel");
  if (input.Pressed("NextWeapon") || wheel > 0.f) NextGun();
  if (input.Pressed("PreviousWeapon") || wheel < 0.f) PreviousGun();
  if (input.Pressed("Reload")) Reload();

  if (currentAmmo <= 0) {
    AmmoReprieve();
    return;
  }
  // Holding the button keeps firing at the gun's rate. The axis lets an analogue trigger count
  // once it is pulled halfway.
  const bool fire =
      input.Pressed("Fire1") || input.Held("Fire1") || input.Axis("Fire1") >= kFireAxisThreshold;
  if (!fire || !InTable(currentGunIndex) || GunAvailabale[At(currentGunIndex)] == 0) return;
  // nextFire holds the time of the last shot. With a shot at 10.0 and a fireRate of 0.5, the gate
  // opens at 10.5. Enemies are woken on each frame that fire is held, including those between
  // shots.
  if (Now() >= static_cast<double>(nextFire) + static_cast<double>(fireRate)) Shoot();
  WakeUpCloseByEnemies();
  // Firing with a loaded gun allows the reprieve to be given again the next time everything runs
  // dry.
  LastReprieve = 0;
}

// Moves what the magazine lacks, or what the reserve still has if that is less. With a maximum of
// 8, 3 loaded and 4 in reserve, need is 5 and take is 4, leaving 7 loaded and none in reserve.
void FPS_Player_Controller::Reload() {
  world().Logger().Info("Reload");
  if (Animator* a = currentGunAnimator()) a->SetTrigger("WeaponReload");
  if (!InTable(currentGunIndex)) return;
  const size_t c = At(currentGunIndex);
  if (maxAmmo == 0) AvailabaleAmmos[c] += kEmptyMagazineBonus;
  const int need = maxAmmo - GunAmmos[c];
  const int reserve = AvailabaleAmmos[c];
  if (need < 1 || reserve < 1) {
    world().Logger().Info("Reload not needed or no reserve ammo.");
  } else {
    const int take = std::min(need, reserve);
    // Adding to the copy and writing it back relies on currentAmmo matching this gun's table entry
    // beforehand.
    currentAmmo += take;
    GunAmmos[c] = currentAmmo;
    AvailabaleAmmos[c] -= take;
    world().Logger().Info("Reloaded " + std::to_string(take) + " bullets. Ammo in gun: " + std::to_string(currentAmmo) +
                          ", Reserve: " + std::to_string(AvailabaleAmmos[c]));
  }
  ShowReserve(currentGunIndex);
}

// GetGuns calls this on every frame that the armed gun is empty. It acts when all magazines are
// empty, whatever the reserves hold, and LastReprieve stops the message and the ammunition from
// repeating each frame.
void FPS_Player_Controller::AmmoReprieve() {
  if (LastReprieve != 0) return;
  int loaded = 0;
  for (int a : GunAmmos) loaded += a;
  if (loaded != 0) return;
  if (Messenger) Messenger->PlayAnimatedText("LOOK AROUND FOR BULLETS, YOU MAY HAVE MISSED SOME", nullptr,
                                             kReprieveMessageTime);
  if (dungeonManager) dungeonManager->SpawnAmmo();
  LastReprieve = 1;
}

// GetGuns has already checked the index, the ammunition and the firing interval; this method
// checks none of them.
void FPS_Player_Controller::Shoot() {
  nextFire = static_cast<float>(Now());
  currentAmmo -= 1;
  GunAmmos[At(currentGunIndex)] = currentAmmo;
  if (ShakyCam) ShakyCam->SetActive(true);
  shakeTimer = 0.f;
  if (Animator* a = currentGunAnimator()) a->SetTrigger("Shoot");
  if (currentGunParticle && currentGunTip)
    world().Spawn(currentGunParticle, currentGunTip->Position(), currentGunTip->Rotation());
  switch (currentGunType) {
    case GunType::Shotgun: Shotgun(); break;
    case GunType::GrenadeLauncher: GrenadeLauncher(); break;
    case GunType::RocketLauncher: RocketLauncher(); break;
    case GunType::SpikeGun: SpikeGun(); break;
  }
}

// The pellets differ in origin, not direction, so their rays run parallel and the pattern does not
// widen with distance.
void FPS_Player_Controller::Shotgun() {
  if (!HeadCamera) return;
  PhysicsWorld& physics = world().Service<PhysicsWorld>();
  bool hitSomething = false;
  for (int i = 0; i < kPellets; ++i) {
    const Vec3 p = HeadCamera->Position();
    const Vec3 up = HeadCamera->Up();
    // Separate statements fix the order of the two random draws, which a single expression would
    // leave open.
    const float a = world().Rand().Float(-kPelletSpread, kPelletSpread);
    const Vec3 right = HeadCamera->Right();
    const float b = world().Rand().Float(-kPelletSpread, kPelletSpread);
    const Vec3 forward = HeadCamera->Forward();
    const auto hit = physics.Raycast(p + up * a + right * b, forward, kPelletRange, HitLayers);
    if (!hit || !hit->collider) continue;
    Entity& target = hit->body ? hit->body->entity() : hit->collider->entity();
    // The hit may end the object (a head shot off, a projectile blown up): nothing of it
    // is read after its own reaction.
    auto blood = [&] {
      // hitSomething is set at the end of a pellet's turn, so later pellets of the volley add no
      // more blood.
      if (!hitSomething && bloodParticle)
        world().Spawn(bloodParticle, hit->point, LookRotation(hit->normal, kUp));
    };
    // Each reaction may destroy the object, so this reference is tested again before the next
    // component is looked up.
    Ref<Entity> alive(target);
    if (auto* zone = target.Get<DamageTaker>()) {
      // Damage falls with distance from the eye: 50 / 5 + 1 = 11 at 5 units, and 2 at the full 50.
      zone->TakeDamage(kPelletRange / Distance(HeadCamera->Position(), hit->point) + 1.f, false);
      blood();
    }
    if (alive)
      if (auto* part = target.Get<ZombiePart>()) {
        part->TakeDamage();
        blood();
      }
    // The normal points out of the surface, so the negative factor pushes the body away from the
    // shooter's side.
    if (alive)
      if (auto* body = target.Get<RigidBody>()) body->AddForce(hit->normal * -kPelletPush, ForceMode::Impulse);
    if (alive)
      if (auto* projectile = target.Get<Projectile>()) projectile->DisableThis();
    hitSomething = true;
  }
}

// The tip sits away from the eye, so it is turned toward a point on the line of sight. The
// projectile takes the tip's rotation and thereby heads for that point, aimDistance ahead of the
// camera.
void FPS_Player_Controller::Launch(const Template& projectile, float aimDistance) {
  if (!HeadCamera || !currentGunTip) return;
  const Vec3 aim = HeadCamera->Position() + HeadCamera->Forward() * aimDistance;
  currentGunTip->LookAt(aim, kUp);
  if (projectile) world().Spawn(projectile, currentGunTip->Position(), currentGunTip->Rotation());
}

void FPS_Player_Controller::GrenadeLauncher() { Launch(Grenade, kLauncherAim); }
void FPS_Player_Controller::RocketLauncher() { Launch(Rocket, kLauncherAim); }
void FPS_Player_Controller::SpikeGun() { Launch(Spike, kSpikeAim); }

// Being near is not enough: a ray from one unit above the enemy toward one unit above the player
// must hit something tagged "Player".
void FPS_Player_Controller::WakeUpCloseByEnemies() {
  PhysicsWorld& physics = world().Service<PhysicsWorld>();
  const Vec3 me = entity().Position();
  for (Collider* c : physics.OverlapSphere(me, kWakeRadius, Enemies, kWakeMaxColliders)) {
    Ref<Enemy> enemy(c->entity().Get<Enemy>());
    if (!enemy) continue;
    const Vec3 from = c->entity().Position() + Vec3(0.f, 1.f, 0.f);
    const Vec3 to = me + Vec3(0.f, 1.f, 0.f);
    const Vec3 d = to - from;
    const float len = glm::length(d);
    // Two coinciding positions would divide by zero, so they give a zero direction.
    const Vec3 dir = len < 1e-5f ? Vec3(0.f) : d / len;
    const auto hit = physics.Raycast(from, dir, kWakeRadius, Player);
    if (hit && hit->collider && hit->collider->entity().CompareTag("Player") && enemy) enemy->PlayerDetected();
  }
}

}  // namespace game
