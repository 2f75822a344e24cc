#pragma once
// A collectible: gold, ammunition, a potion, a key or a secret. It tilts and hops when it
// appears, waits 1.5 s, then drifts toward a player within 5 units; the player's touch
// hands its type, amount and key to the player, plays its sound, hides its visuals and
// ends it 2 s later. A pickup that starts before the player exists keeps looking for it
// once a second.
//
// The object must carry a rigid body, a box collider, a trigger volume the player's
// collider can enter, a sound source holding the pickup sound, and its visuals on child
// objects.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/MathUtil.h"

namespace game {

class FPS_Player_Controller;

class Pickup : public platform::Component {
 public:
  // After the enemies and the player: a level's pickups take their tilt draws after those
  // classes' start steps have taken theirs.
  static constexpr int kOrder = 300;
  enum class PickupType { Gold = 0, ShotgunAmmo = 1, HealthPotion = 2, Grenades = 3, Rockets = 4, Spikes = 5, Key = 6, Secret = 7 };

  // Editor values.
  PickupType thisPickupType = PickupType::Gold;
  int amount = 1;
  std::string key;  // a key's door is the object named "DoorExit" + key

  platform::Ref<FPS_Player_Controller> player;
  std::vector<platform::Ref<platform::Entity>> children;  // the object's own first
  float spawnTime = 0.f;
  platform::Vec3 temp{0.f};
  bool hasBeenPickedUp = false;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnTriggerEntered(platform::Collider& other) override;
  void FindPlayer();
};

}  // namespace game
