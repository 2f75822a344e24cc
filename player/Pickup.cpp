#include "player/Pickup.h"

#include "platform/audio/SoundSource.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "player/FPS_Player_Controller.h"

using namespace platform;

namespace game {

namespace {
constexpr float kTiltRange = 45.f;       // degrees either way, about x and y
constexpr float kHopStrength = 0.4f;     // impulse along forward + up
constexpr float kSearchPeriod = 1.f;     // seconds between searches for the player
constexpr float kDriftWait = 1.5f;       // seconds after the player is known
constexpr float kDriftReach = 5.f;       // drifts only while the player is nearer
constexpr float kDriftSpeed = 10.f;      // units a second
constexpr float kDestroyDelay = 2.f;     // lets the pickup sound play out
const Vec3 kDriftAim{0.f, 1.f, 0.f};     // above the player's feet

void CollectActive(Entity& e, std::vector<Ref<Entity>>& out) {
  if (!e.ActiveSelf()) return;
  out.emplace_back(e);
  for (Entity* c : e.Children()) CollectActive(*c, out);
}
}  // namespace

void Pickup::OnCreate() { Expose("FindPlayer", &Pickup::FindPlayer); }

void Pickup::OnStart() {
  player = Ref<FPS_Player_Controller>(world().FindFirst<FPS_Player_Controller>());
  children.clear();
  CollectActive(entity(), children);
  const float x = world().Rand().Float(-kTiltRange, kTiltRange);
  const float y = world().Rand().Float(-kTiltRange, kTiltRange);
  entity().SetLocalRotation(entity().LocalRotation() * Euler(x, y, 0.f));
  if (RigidBody* body = entity().Get<RigidBody>())
    body->AddForce((entity().Forward() + kUp) * kHopStrength, ForceMode::Impulse);
  if (player) spawnTime = static_cast<float>(Now());
  else InvokeRepeating("FindPlayer", kSearchPeriod, kSearchPeriod);
}

void Pickup::FindPlayer() {
  if (player) return;
  player = Ref<FPS_Player_Controller>(world().FindFirst<FPS_Player_Controller>());
  spawnTime = static_cast<float>(Now());
}

void Pickup::OnFrame() {
  if (!player || Now() < static_cast<double>(spawnTime) + kDriftWait) return;
  const Vec3 aim = player->entity().Position() + kDriftAim;
  temp = aim - entity().Position();
  if (glm::length(temp) < kDriftReach)
    entity().SetPosition(entity().Position() + SafeNormalize(temp) * kDriftSpeed * DeltaTime());
}

void Pickup::OnTriggerEntered(Collider& other) {
  if (hasBeenPickedUp || !other.entity().CompareTag("Player")) return;
  if (!player) player = Ref<FPS_Player_Controller>(other.entity().Get<FPS_Player_Controller>());
  if (!player) return;  // a "Player" collider away from the player component gives nothing to
  player->PickUpItem(thisPickupType, amount, key);
  if (SoundSource* sound = entity().Get<SoundSource>(); sound && sound->clip) sound->PlayOneShot(sound->clip);
  for (size_t i = 1; i < children.size(); ++i)
    if (children[i]) children[i]->SetActive(false);
  if (BoxCollider* box = entity().Get<BoxCollider>()) box->SetEnabled(false);
  world().Destroy(entity(), kDestroyDelay);
  hasBeenPickedUp = true;
}

}  // namespace game
