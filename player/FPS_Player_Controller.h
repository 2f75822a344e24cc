#pragma once
// The first-person player: start-up and spawn, the frame loop, movement, look, the
// top-down peek, the look ray, the fall-out reset, the weapons, and (in
// FPS_Player_Controller_Health.cpp) health, the HUD, the pause toggle and the end of level.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/MathUtil.h"
#include "player/Pickup.h"

namespace platform {
class CharacterController;
class Animator;
class EventSystem;
class SoundClip;
class SoundSource;
class UiImage;
class UiStatsText;
class UiText;
}  // namespace platform

namespace game {
using platform::Animator, platform::CharacterController, platform::Color, platform::Component, platform::Entity,
    platform::EventSystem, platform::Ref, platform::SoundClip, platform::SoundSource, platform::Template, platform::UiImage,
    platform::UiStatsText, platform::UiText, platform::Vec3;

class AnimatedText;
class DungeonManager;

class FPS_Player_Controller : public Component {
 public:
  static constexpr int kOrder = 221;
  enum class GunType { Shotgun = 0, GrenadeLauncher = 1, RocketLauncher = 2, SpikeGun = 3 };
  static constexpr int kGunCount = 4;
  template <class T>
  using GunTable = std::array<T, kGunCount>;  // indexed by GunType

  // Character Stats (editor).
  float speed = 5.f;
  float gravity = 5.f;
  float rotateSpeed = 5.f;
  float jumpSpeed = 20.f;
  float sprintSpeed = 10.f;  // the live sprint factor; the editor value is where it starts

  // Look state.
  int invertX = 1, invertY = 1;
  float yRotate = 0.f;
  float InpHor = 0.f, InpVer = 0.f, InpHor2 = 0.f, InpVer2 = 0.f, InpHor3 = 0.f, InpVer3 = 0.f;

  // Movement state.
  Vec3 moveDirection{0.f};
  Vec3 jumpDirection{0.f};
  bool isGrounded = true;

  // Top-down view (editor objects) and its state.
  Ref<Entity> TopDown;
  Ref<Entity> SmallCursor;
  Ref<Entity> BigCursor;
  Ref<Entity> flashlight;
  bool instantCameraSwap = true;
  float cameraSwapRate = 1.f;
  float nextCameraSwap = 0.f;
  bool holdingCameraSwap = false;

  // References.
  Ref<CharacterController> thisController;
  Ref<Entity> thisTransform;
  Ref<Entity> HeadCamera;
  Ref<SoundSource> thisAudioSource;
  Ref<DungeonManager> dungeonManager;
  Ref<AnimatedText> Messenger;  // editor
  uint32_t Interactives = 0;    // editor: layer mask of the look ray
  Ref<EventSystem> eventSystem;
  bool initialized = false;

  // Health and hits.
  int currentHealth = 100;
  float tempHealth = 100.f;  // the draining bar: falls toward currentHealth, never rises
  int maxHealth = 100;
  bool recentlyHit = false;
  float hitTimer = 0.f;
  float hitDuration = 0.3f;
  bool isAlive = true;
  std::shared_ptr<const SoundClip> GotHit;  // editor
  Ref<Animator> BloodDisplay;                // editor: trigger "Hit"
  // HUD (editor).
  Ref<UiImage> CurrentHealthDisplay;
  Ref<UiImage> AnimatedHealthDisplay;
  Ref<UiText> AmmoDisplay;
  Ref<UiText> GoldDisplay;
  Ref<UiText> ZombieDisplay;
  Template PickUpMessage;          // editor: a UI text label shown once on the HUD
  Ref<Entity> PickUpMessagesRoot;  // editor
  // Kill target, level state and statistics.
  int ZombiesToKill = 1;
  int zombiesKilled = 0;
  bool isTown = false;
  bool foundExit = false;
  bool hasWon = false;
  int currentGold = 0;
  int secretsFound = 0;
  float timeToFinish = 0.f;  // seconds while playing; minutes once the statistics are shown
  std::vector<std::string> DeadZombieLines, GameOverLines, CompletionLines;  // editor
  // Pause and end panels (editor objects).
  bool isPaused = false;
  bool CursorVisible = true;
  Ref<Entity> PauseMenu, Options, PauseMenuPanel, GameOver, Victory;
  Ref<Entity> ResumeButton, RestartButton, RestartWinButton;
  Ref<UiStatsText> TimeV, KillsV, GoldV, SecretsV;
  Ref<UiStatsText> TimeG, KillsG, GoldG, SecretsG;
  // Owned by the weapons.
  int LastReprieve = 0;
  Ref<UiText> GunLabel;  // editor
  Ref<Entity> currentGunTip;
  int StartingAmmo = 8;
  int currentAmmo = 8;
  int maxAmmo = 100;
  float nextFire = 0.f;
  float shakeTimer = 0.f;
  float fireRate = 0.3f;       // editor
  float shakeDuration = 0.3f;  // editor
  Ref<Entity> ShakyCam;        // editor
  uint32_t HitLayers = 0;      // editor: layers the shotgun rays hit
  uint32_t Enemies = 0;        // editor: layers searched for enemies to wake
  uint32_t Player = 0;         // editor: layers of an enemy's sight ray to the player
  Template currentGunParticle;
  Template bloodParticle;  // editor
  // Guns Setup (editor).
  GunType currentGunType = GunType::Shotgun;
  int currentGunIndex = 0;
  GunTable<Ref<Entity>> GunList;
  GunTable<int> GunAvailabale{};  // 0 locked, 1 available
  GunTable<int> GunAmmos{};       // loaded
  GunTable<int> MaxAmmos{};       // magazine sizes
  Ref<UiText> AmmosText;
  GunTable<int> AvailabaleAmmos{};  // reserve
  GunTable<float> FireRates{};
  GunTable<bool> GunWeHave{};
  GunTable<Ref<Entity>> GunTips;
  GunTable<Template> GunMuzzleParticles;
  Template Grenade, Rocket, Spike;
  // Owned by the pickups: the flash colours, the flash gate and the keys.
  Color pickupGold{1.f, 0.81f, 0.f, 1.f};
  Color pickupHealth{0.f, 1.f, 0.05f, 1.f};
  Color pickupAmmo{1.f, 1.f, 1.f, 1.f};
  Color tempColor{0.f, 0.f, 0.f, 0.f};
  float nextFlash = 0.f;
  float flashRate = 0.1f;
  int keys = 0;
  Ref<Animator> PickUpDisplay;  // editor: on the HUD's flash image, trigger "Hit"

  void OnStart() override;
  void OnFrame() override;

  void DungeonMessage(const std::string& message, float time);
  void SetMouseSensitivity(float incValue) { MouseSensitivity = incValue; }
  void SetControllerSensitivity(float incValue) { ControllerSensitivity = incValue; }
  float GetMouseSensitivity() const { return MouseSensitivity; }
  float GetControllerSensitivity() const { return ControllerSensitivity; }

  // Reported by enemies and traps. Virtual so that enemy tests can record the calls.
  virtual void TakeDamage(int incDamage);
  void TakeDamageMessage(int incDamage, const std::string& customMessage);
  virtual void DeductZombie();
  void ExitFound();
  void PickUpMessageSpawn(const std::string& message);
  void SetZombiesToKill(int amount);
  // Bound to the pause input and to panel buttons.
  void HandlePause();
  void UpdateStats(bool win);
  // The level time in minutes as the statistics show it: "00.00".
  static std::string FormatMinutes(float minutes);
  void PickUpItem(Pickup::PickupType pickedUpItemType, int amount, const std::string& key);
  void OnTriggerEntered(platform::Collider& other) override;
  void CompleteMethod(bool completed);

  // Private in the game; reachable for tests and the level content.
  void SpawnInPlace();
  void HandlePushedOutOfLevel();
  void GetInput();
  void RaycastAhead();
  void InvertXAxis() { invertX = -invertX; }
  void InvertYAxis() { invertY = -invertY; }

  // Health, HUD and end-of-level steps of the start step and the frame loop.
  void SetupZombieAmount();
  void GetPause();
  void UpdateGUI();
  void HandleDeath();
  void CheckWinConditions();
  void HandleHit();

  // The weapons.
  Animator* currentGunAnimator() const;
  void ActivateWeapon(int weaponIndex);
  void GetGuns();
  void NextGun();
  void PreviousGun();
  void Shotgun();
  void GrenadeLauncher();
  void RocketLauncher();
  void SpikeGun();
  void WakeUpCloseByEnemies();
  void UpdateGunInfo();
  void UpdateGunInfoMax();
  void AssaultRifle() {}

 private:
  void Reload();
  void AmmoReprieve();
  void Shoot();
  void Launch(const Template& projectile, float aimDistance);
  void ShowReserve(int index);
  // One of `lines` by an integer draw, or `fallback` when there are none.
  std::string RandomLine(const std::vector<std::string>& lines, const char* fallback);

  float MouseSensitivity = 0.f;       // editor
  float ControllerSensitivity = 0.f;  // editor
};

}  // namespace game
