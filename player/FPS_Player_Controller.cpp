/*
 * Places the player at the level's spawn point, then drives each frame in a set order: pause,
 * fall-out reset, HUD, death, victory, hit timer, input, weapons. OnStart gathers the references
 * and ends in SpawnInPlace, which sets initialized; until then OnFrame does nothing. Later steps
 * rely on earlier ones, since a pause, a win or a death stops the frames that follow before they
 * reach input. Movement state carries over between frames: jumpDirection.y holds the vertical
 * speed, sprintSpeed the sprint factor and isGrounded the result of the last move.
 */
#include "player/FPS_Player_Controller.h"

#include <cmath>

#include "level/DungeonManager.h"
#include "level/PlayerSpawn.h"
#include "level/WindowJumpScare.h"
#include "platform/audio/Listener.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/World.h"
#include "platform/geometry/RenderSettings.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/EventSystem.h"
#include "player/AnimatedText.h"

using namespace platform;

namespace game {

namespace {
// Used when the level has no PlayerSpawn, both at the start and by the fall-out reset.
const Vec3 kNoSpawnPosition{7.5f, 1.f, -7.5f};
// Mouse motion is already an amount per frame: it is scaled by the frame time the look
// was tuned at, not by this frame's, so a hand movement turns the same at any rate.
constexpr float kMouseLookFrameTime = 1.f / 60.f;

// One NaN or infinite component is enough to make the whole value count as broken.
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

// The check of ActiveSelf lets GetInput call this on every frame while SetActive runs only on a
// change.
void SetActiveIfSet(const Ref<Entity>& e, bool on) {
  if (e && e->ActiveSelf() != on) e->SetActive(on);
}

// Sprint factor: rises toward kSprintMax while held, eases back to kSprintMin, one unit a
// second, and only on the ground.
constexpr float kSprintMin = 1.f, kSprintMax = 2.f;
// With speed 5 and a sprint factor of 1, this gives 6.25 units a second in the air.
constexpr float kAirControl = 1.25f;  // walking speed factor while airborne
constexpr float kPeekAxisThreshold = 0.5f;
// The top-down view sees through the fog; the normal view is thick with it.
constexpr float kTopDownFogDensity = 0.01f;
constexpr float kNormalFogDensity = 0.1f;
constexpr float kPitchUpLimit = -85.f, kPitchDownLimit = 89.f;  // degrees; positive looks down
constexpr float kLookRayLength = 5.f;
}  // namespace

// The order matters: dungeonManager must be found before SetupZombieAmount, which shows its intro,
// and SpawnInPlace comes last because it lets the frame loop begin.
void FPS_Player_Controller::OnStart() {
  initialized = false;
  thisController = Ref<CharacterController>(entity().Get<CharacterController>());
  thisTransform = Ref<Entity>(entity());
  // The entity's first child must be the one that carries the view, as pitch and the look ray are
  // applied to it.
  HeadCamera = Ref<Entity>(entity().Child(0));
  thisAudioSource = Ref<SoundSource>(entity().Add<SoundSource>());
  SetActiveIfSet(TopDown, false);
  dungeonManager = Ref<DungeonManager>(world().FindFirst<DungeonManager>());
  SetupZombieAmount();
  eventSystem = Ref<EventSystem>(world().FindFirst<EventSystem>());
  SetActiveIfSet(PauseMenu, false);
  SetActiveIfSet(PauseMenuPanel, true);
  SetActiveIfSet(GameOver, false);
  SetActiveIfSet(Victory, false);
  Input& input = world().Service<Input>();
  input.SetCursorVisible(false);
  input.SetCursorLocked(true);
  // HandlePause uses this flag as its toggle, so false here makes the first pause press open the
  // menu.
  CursorVisible = false;
  SetActiveIfSet(ShakyCam, false);
  currentAmmo = StartingAmmo;
  ActivateWeapon(0);
  SpawnInPlace();
}

// The controller is off while the position is written directly and comes back on once the player
// stands in place.
void FPS_Player_Controller::SpawnInPlace() {
  if (thisController) thisController->SetEnabled(false);
  if (PlayerSpawn* spawn = world().FindFirst<PlayerSpawn>()) {
    // One unit above the spawn point; the fall-out reset uses the point itself.
    entity().SetPosition(spawn->entity().Position() + Vec3(0.f, 1.f, 0.f));
    entity().SetRotation(spawn->entity().Rotation());
    // The spawn's own listener is switched off because the player gets one below.
    if (Listener* ear = spawn->entity().Get<Listener>()) ear->SetEnabled(false);
  } else {
    entity().SetPosition(kNoSpawnPosition);
  }
  entity().Add<Listener>();
  if (thisController) thisController->SetEnabled(true);
  initialized = true;
}

void FPS_Player_Controller::OnFrame() {
  if (!initialized) return;
  timeToFinish += DeltaTime();
  // Read before the early return, or a paused game could never see the press that resumes it.
  GetPause();
  if (isPaused || hasWon || !isAlive) return;
  HandlePushedOutOfLevel();
  UpdateGUI();
  // Death follows the draining bar, not currentHealth: a blow that takes all 100 points ends the
  // game about 8.3 seconds later, at 12 points a second. Written as a negation, the test also
  // catches NaN.
  if (!(tempHealth > 0.f)) {
    HandleDeath();
    return;
  }
  CheckWinConditions();
  HandleHit();
  GetInput();
  GetGuns();
}

// Returns the player to the spawn point when y is below -10 or the pose is broken. A plain fall
// keeps the facing and pitch.
void FPS_Player_Controller::HandlePushedOutOfLevel() {
  // A pose that is not finite is as lost as one below the level, and would never come back.
  const bool broken = !Finite(entity().Position()) || !Finite(entity().Rotation()) || !std::isfinite(yRotate);
  if (!broken && entity().Position().y >= -10.f) return;
  PlayerSpawn* spawn = world().FindFirst<PlayerSpawn>();
  entity().SetPosition(spawn ? spawn->entity().Position() : kNoSpawnPosition);
  // Broken values would feed into the next frame's pose, so rotation, pitch and both motion
  // vectors are cleared as well.
  if (broken) {
    entity().SetRotation(spawn ? spawn->entity().Rotation() : kIdentity);
    yRotate = 0.f;
    if (HeadCamera) HeadCamera->SetLocalRotation(kIdentity);
    moveDirection = Vec3(0.f);
    jumpDirection = Vec3(0.f);
  }
  if (Messenger) Messenger->PlayAnimatedText("YOU WERE PUSHED THROUGH THE LEVEL", nullptr, 3.f);
}

void FPS_Player_Controller::GetInput() {
  const float dt = DeltaTime();
  Input& input = world().Service<Input>();
  InpHor = input.Axis("Horizontal");
  InpVer = input.Axis("Vertical");
  InpHor2 = input.Axis("Joystick X");
  // Subtracting from zero flips the sign but leaves a resting axis at +0, where a unary minus
  // would give -0.
  InpVer2 = 0.f - input.Axis("Joystick Y");
  InpHor3 = input.Axis("Mouse X");
  InpVer3 = 0.f - input.Axis("Mouse Y");

  // A stick axis is a rate, so it is scaled by this frame's time, unlike the mouse below.
  entity().TurnAboutUp(dt * rotateSpeed * ControllerSensitivity * InpHor2 * static_cast<float>(invertX));
  entity().TurnAboutUp(kMouseLookFrameTime * rotateSpeed * MouseSensitivity * InpHor3 * static_cast<float>(invertX));

  // Computed after both turns, so walking follows the new facing in the same frame.
  moveDirection = (entity().Forward() * InpVer + entity().Right() * InpHor) * speed * sprintSpeed;

  if (isGrounded) {
    if (input.Held("Sprint")) {
      // The limit is tested before the step, so the factor can pass it by up to one frame: 1.99
      // plus 0.016 gives 2.006.
      if (sprintSpeed < kSprintMax) sprintSpeed += dt;
    } else if (sprintSpeed > kSprintMin) {
      sprintSpeed -= dt;
    }
    // Assigned rather than added, so the jump replaces any downward speed gathered from gravity.
    if (input.Pressed("Jump")) jumpDirection.y = jumpSpeed;
  } else {
    moveDirection *= kAirControl;
  }
  jumpDirection.y -= gravity * dt;

  if (thisController) {
    thisController->Move(moveDirection * dt);
    thisController->Move(jumpDirection * dt);
    // Read after the vertical move; the next frame's sprint, jump and air control depend on it.
    isGrounded = thisController->IsGrounded();
  }

  const bool peek = input.MouseHeld(1) || input.Axis("SwapCamera") > kPeekAxisThreshold;
  auto& fog = world().Service<RenderSettings>();
  if (peek) {
    holdingCameraSwap = true;
    SetActiveIfSet(SmallCursor, false);
    SetActiveIfSet(BigCursor, true);
    SetActiveIfSet(flashlight, false);
    // Only the view and fog wait for the swap time; the cursors and flashlight above change at
    // once. With instantCameraSwap set there is no wait.
    if ((instantCameraSwap || Now() > nextCameraSwap) && TopDown && !TopDown->ActiveSelf()) {
      TopDown->SetActive(true);
      fog.fogDensity = kTopDownFogDensity;
      nextCameraSwap = static_cast<float>(Now()) + cameraSwapRate;
    }
  } else {
    holdingCameraSwap = false;
    SetActiveIfSet(SmallCursor, true);
    SetActiveIfSet(BigCursor, false);
    SetActiveIfSet(flashlight, true);
    if (TopDown && TopDown->ActiveSelf()) {
      TopDown->SetActive(false);
      fog.fogDensity = kNormalFogDensity;
      // Leaving is never delayed but restarts the wait: with a rate of 1, leaving at second 10
      // blocks a non-instant return until after second 11.
      nextCameraSwap = static_cast<float>(Now()) + cameraSwapRate;
    }
  }
  // Peeking freezes the pitch and the look ray, while turning and walking have already been
  // applied.
  if (holdingCameraSwap) return;

  yRotate += dt * rotateSpeed * ControllerSensitivity * InpVer2 * static_cast<float>(invertY);
  yRotate += kMouseLookFrameTime * rotateSpeed * MouseSensitivity * InpVer3 * static_cast<float>(invertY);
  // Keeps the head short of straight up and straight down, so the view cannot tip over.
  yRotate = Clamp(yRotate, kPitchUpLimit, kPitchDownLimit);
  if (HeadCamera) HeadCamera->SetLocalRotation(Euler(yRotate, 0.f, 0.f));
  RaycastAhead();
}

// Looks for a scary window within 5 units along the view and calls JumpScare on each frame the ray
// finds one.
void FPS_Player_Controller::RaycastAhead() {
  if (!HeadCamera) return;
  const auto hit = world().Service<PhysicsWorld>().Raycast(HeadCamera->Position(), HeadCamera->Forward(), kLookRayLength,
                                                           Interactives);
  if (!hit || !hit->collider || !hit->collider->entity().CompareTag("ScaryWindow")) return;
  // The tag is read from the collider's entity, but the component is sought on the rigid body's
  // entity when there is one, so a tagged collider may belong to a larger body.
  Entity& target = hit->body ? hit->body->entity() : hit->collider->entity();
  if (auto* window = target.Get<WindowJumpScare>()) window->JumpScare();
}

void FPS_Player_Controller::DungeonMessage(const std::string& message, float time) {
  if (Messenger) Messenger->PlayAnimatedText(message, nullptr, time);
}

}  // namespace game
