#pragma once
// The first-person player: start-up and spawn, the frame loop, movement, look, the
// top-down peek, the look ray and the fall-out reset. The weapons, health, HUD, pause and
// end of level fill the steps that are still empty here.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/MathUtil.h"

namespace platform {
class CharacterController;
class EventSystem;
class SoundSource;
}  // namespace platform

namespace game {
using platform::CharacterController, platform::Component, platform::Entity, platform::EventSystem, platform::Ref,
    platform::SoundSource, platform::Vec3;

class AnimatedText;
class DungeonManager;

// Not built yet: TakeDamage, DeductZombie and the weapon, health, HUD and end-of-level steps are empty.
class FPS_Player_Controller : public Component {
 public:
  static constexpr int kOrder = 221;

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

  // Owned by the health, HUD and end-of-level steps; the loop already reads them.
  float timeToFinish = 0.f;
  bool isPaused = false;
  bool hasWon = false;
  bool isAlive = true;
  float tempHealth = 100.f;
  bool CursorVisible = true;
  Ref<Entity> PauseMenu, PauseMenuPanel, GameOver, Victory;
  // Owned by the weapons.
  Ref<Entity> ShakyCam;
  int StartingAmmo = 8;
  int currentAmmo = 8;

  void OnStart() override;
  void OnFrame() override;

  void DungeonMessage(const std::string& message, float time);
  void SetMouseSensitivity(float incValue) { MouseSensitivity = incValue; }
  void SetControllerSensitivity(float incValue) { ControllerSensitivity = incValue; }
  float GetMouseSensitivity() const { return MouseSensitivity; }
  float GetControllerSensitivity() const { return ControllerSensitivity; }

  // Reported by enemies and traps; specified with the health work. Virtual so that enemy
  // tests can record the calls.
  virtual void TakeDamage(int /*damage*/) {}
  virtual void DeductZombie() {}

  // Private in the game; reachable for tests and the level content.
  void SpawnInPlace();
  void HandlePushedOutOfLevel();
  void GetInput();
  void RaycastAhead();
  void InvertXAxis() { invertX = -invertX; }
  void InvertYAxis() { invertY = -invertY; }

  // Filled by the weapons, health, HUD and end-of-level work.
  void SetupZombieAmount() {}
  void GetPause() {}
  void UpdateGUI() {}
  void HandleDeath() {}
  void CheckWinConditions() {}
  void HandleHit() {}
  void ActivateWeapon(int /*index*/) {}
  void GetGuns() {}

 private:
  float MouseSensitivity = 0.f;       // editor
  float ControllerSensitivity = 0.f;  // editor
};

}  // namespace game
