// The pickups half of the player: what a collectible gives, the HUD flash, and the tag
// pickups it walks into ("Gun", "Amo", "AmoFree"), some of them behind a rewarded video.
#include <algorithm>
#include <string>

#include "platform/ads/AdService.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "player/FPS_Player_Controller.h"

using namespace platform;

namespace game {

namespace {
using PickupType = Pickup::PickupType;

// The order must match GunType, because the position found here indexes every gun table.
constexpr const char* kGunObjectNames[FPS_Player_Controller::kGunCount] = {"Shotgun", "GrenadeLauncher", "RocketLauncher",
                                                                           "SpikeGun"};
constexpr int kGunPickupReserve = 20;
constexpr int kAmmoPickupReserve = 20;
constexpr int kFreeAmmoReserve = 5;

// Needs an exact name match. The -1 for an unknown name must be caught before it is used as an
// index, as OnTriggerEntered does.
int GunForObject(const std::string& name) {
  for (int k = 0; k < FPS_Player_Controller::kGunCount; ++k)
    if (name == kGunObjectNames[k]) return k;
  return -1;
}
}  // namespace

// Applies one collectible, then flashes the HUD in its colour. Types that set no colour of their
// own keep the ammo colour chosen first.
void FPS_Player_Controller::PickUpItem(Pickup::PickupType pickedUpItemType, int amount, const std::string& key) {
  tempColor = pickupAmmo;
  const std::string n = std::to_string(amount);
  // Loaded bullets of one gun, cut to its magazine; the message tells what was given.
  auto load = [&](int gun, const char* what) {
    const size_t g = static_cast<size_t>(gun);
    // With 5 loaded, a magazine of 8 and an amount of 10, the gun ends at 8 while the message
    // still says 10.
    GunAmmos[g] = std::min(GunAmmos[g] + amount, MaxAmmos[g]);
    PickUpMessageSpawn("Got " + n + " " + what);
    UpdateGunInfo();
  };
  switch (pickedUpItemType) {
    case PickupType::Gold:
      currentGold += amount;
      PickUpMessageSpawn("Got " + n + " gold");
      tempColor = pickupGold;
      break;
    case PickupType::ShotgunAmmo: load(0, "shells"); break;
    case PickupType::HealthPotion:
      // Capped at maxHealth: 90 plus 25 gives 100. If health had dropped to zero but the bar has
      // not yet run out, a potion that lifts it above zero stops the drain and so averts death.
      currentHealth = std::min(currentHealth + amount, maxHealth);
      PickUpMessageSpawn("Got " + n + " health");
      tempColor = pickupHealth;
      break;
    case PickupType::Grenades: load(1, "grenades"); break;
    case PickupType::Rockets: load(2, "rockets"); break;
    case PickupType::Spikes: load(3, "spikes"); break;
    case PickupType::Key: {
      keys += 1;
      // A door held in place by a kinematic body falls free; without one the key only counts.
      Entity* door = world().FindByName("DoorExit" + key);
      // The key text completes the door's name, so key "2" frees "DoorExit2". A missing door is
      // allowed.
      if (RigidBody* body = door ? door->Get<RigidBody>() : nullptr) body->SetKinematic(false);
      PickUpMessageSpawn("Got the key");
      break;
    }
    case PickupType::Secret:
      secretsFound += 1;
      PickUpMessageSpawn("Found a secret");
      break;
    default: break;
  }

  // Limits only the flash: a second pickup within flashRate, 0.1 seconds by default, still gives
  // its item and message.
  if (Now() > static_cast<double>(nextFlash)) {
    if (PickUpDisplay) {
      // The colour goes onto the material before the trigger starts the animation, so the flash
      // shows this pickup's colour.
      if (UiImage* image = PickUpDisplay->entity().Get<UiImage>(); image && image->material)
        image->material->SetColor("_Color", tempColor);
      PickUpDisplay->SetTrigger("Hit");
    }
    nextFlash = static_cast<float>(Now()) + flashRate;
  }
}

// Handles pickups recognised by tag; other objects fall through untouched. A pickup that needs a
// video stays in the level when none is ready, so the player can come back to it.
void FPS_Player_Controller::OnTriggerEntered(Collider& other) {
  Entity& object = other.entity();
  auto& ads = world().Service<AdService>();
  // The reward comes first; the video's outcome changes nothing.
  auto showVideo = [this, &ads] {
    // The callback may run after the player is gone, so it holds a Ref and tests it instead of
    // using this directly.
    ads.ShowRewardedVideo([self = Ref<FPS_Player_Controller>(this)](bool completed) {
      if (self) self->CompleteMethod(completed);
    });
  };
  if (object.CompareTag("Gun")) {
    const int k = GunForObject(object.Name());
    // Index 0, the shotgun, is free; the other guns require a ready video. Unknown names leave
    // here too, before any table is touched.
    if (k < 0 || (k > 0 && !ads.IsRewardedVideoReady())) return;
    const size_t g = static_cast<size_t>(k);
    GunAvailabale[g] = 1;
    world().Destroy(object);
    AvailabaleAmmos[g] += kGunPickupReserve;
    // Called after the gun is unlocked and its reserve raised, so the switch works on the updated
    // tables.
    ActivateWeapon(k);
    if (k > 0) showVideo();
  } else if (object.CompareTag("Amo")) {
    if (!ads.IsRewardedVideoReady()) return;
    // Each gun's reserve grows, locked ones included, but only the current gun's is passed on to
    // be shown.
    for (int& reserve : AvailabaleAmmos) reserve += kAmmoPickupReserve;
    ShowReserve(currentGunIndex);
    world().Destroy(object);
    showVideo();
  } else if (object.CompareTag("AmoFree")) {
    // The same for all guns with a smaller amount, and with no video needed.
    for (int& reserve : AvailabaleAmmos) reserve += kFreeAmmoReserve;
    ShowReserve(currentGunIndex);
    world().Destroy(object);
  }
}

void FPS_Player_Controller::CompleteMethod(bool /*completed*/) {}

}  // namespace game
