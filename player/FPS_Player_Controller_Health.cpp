// Health and hits, the HUD, the kill target, the pause toggle, death, victory and the
// end-of-level statistics.
#include <cstdio>

#include "enemies/Enemy.h"
#include "level/DungeonManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiStatsText.h"
#include "platform/ui/UiText.h"
#include "player/AnimatedText.h"
#include "player/FPS_Player_Controller.h"

using namespace platform;

namespace game {

namespace {
// The draining bar falls this many health points a second.
constexpr float kDrainRate = 12.f;
constexpr float kClosingLineSeconds = 3.f;
const char* const kHitMessage = "You got hit!";
const char* const kDefaultKillLine = "Another one bites the dust";
const char* const kDefaultDeathLine = "YOU DIED? COME ON MAN, TRY AGAIN!!!";
const char* const kDefaultWinLine = "YOU KILLED ALL THE ZOMBIES. GOOD JOB!!!";

void SetActiveIfSet(const Ref<Entity>& e, bool on) {
  if (e && e->ActiveSelf() != on) e->SetActive(on);
}

void Write(const Ref<UiStatsText>& label, const std::string& text) {
  if (label) label->text = text;
}
}  // namespace

// The empty list is handled first because it has no valid index. The draw takes the size as an
// upper bound that is not itself drawn: three lines use indices 0 to 2.
std::string FPS_Player_Controller::RandomLine(const std::vector<std::string>& lines, const char* fallback) {
  if (lines.empty()) return fallback;
  return lines[static_cast<size_t>(world().Rand().Int(0, static_cast<int>(lines.size())))];
}

// Counts the enemies present at the start as the kill target. A level with none becomes a town,
// which CheckWinConditions never ends.
void FPS_Player_Controller::SetupZombieAmount() {
  ZombiesToKill = static_cast<int>(world().FindAll<Enemy>().size());
  if (ZombiesToKill == 0) isTown = true;
  if (dungeonManager) DungeonMessage(dungeonManager->DungeonIntro, dungeonManager->IntroDuration);
}

void FPS_Player_Controller::GetPause() {
  if (world().Service<Input>().Pressed("Pause")) HandlePause();
}

// Toggles on CursorVisible rather than isPaused. HandleDeath and CheckWinConditions also call it
// to free the cursor for their panels.
void FPS_Player_Controller::HandlePause() {
  Input& input = world().Service<Input>();
  if (CursorVisible) {
    input.SetCursorLocked(true);
    input.SetCursorVisible(false);
    CursorVisible = false;
    SetActiveIfSet(PauseMenu, false);
    SetActiveIfSet(Options, false);
    isPaused = false;
  } else {
    input.SetCursorLocked(false);
    input.SetCursorVisible(true);
    CursorVisible = true;
    SetActiveIfSet(PauseMenuPanel, true);
    // After death or victory the cursor is freed without opening the pause menu, and firstSelected
    // keeps the restart button chosen by the caller.
    if (!hasWon && isAlive) {
      SetActiveIfSet(PauseMenu, true);
      SetActiveIfSet(Options, false);
      isPaused = true;
      if (eventSystem) eventSystem->firstSelected = ResumeButton;
    }
  }
  // At death and victory this lets the enemies go on (they were not paused).
  if (dungeonManager) dungeonManager->PauseEnemies(isPaused);
}

void FPS_Player_Controller::UpdateGUI() {
  // Losing 30 points takes about 2.5 seconds to show. When healing lifts currentHealth above the
  // bar, the bar simply stops falling.
  if (tempHealth > static_cast<float>(currentHealth)) tempHealth -= kDrainRate * DeltaTime();
  const float full = static_cast<float>(maxHealth);
  if (AnimatedHealthDisplay) AnimatedHealthDisplay->fillAmount = tempHealth / full;
  if (CurrentHealthDisplay) CurrentHealthDisplay->fillAmount = static_cast<float>(currentHealth) / full;
  if (AmmoDisplay) AmmoDisplay->text = std::to_string(currentAmmo) + "/" + std::to_string(maxAmmo);
  if (GoldDisplay) GoldDisplay->text = std::to_string(currentGold);
  if (ZombieDisplay) ZombieDisplay->text = std::to_string(ZombiesToKill);
}

// Runs once, since OnFrame returns early when isAlive is false. That flag must be cleared before
// HandlePause, which would otherwise open the pause menu and select its resume button.
void FPS_Player_Controller::HandleDeath() {
  SetActiveIfSet(GameOver, true);
  UpdateStats(false);
  if (Messenger) Messenger->PlayAnimatedText(RandomLine(GameOverLines, kDefaultDeathLine), nullptr, kClosingLineSeconds);
  isAlive = false;
  if (eventSystem) eventSystem->firstSelected = RestartButton;
  HandlePause();
}

void FPS_Player_Controller::CheckWinConditions() {
  if (isTown) return;
  // Either condition is enough: no zombies left, or the exit found with some still alive.
  if (ZombiesToKill >= 1 && !foundExit) return;
  SetActiveIfSet(Victory, true);
  UpdateStats(true);
  if (Messenger) Messenger->PlayAnimatedText(RandomLine(CompletionLines, kDefaultWinLine), nullptr, kClosingLineSeconds);
  // Set before HandlePause for the same reason as isAlive in HandleDeath.
  hasWon = true;
  if (eventSystem) eventSystem->firstSelected = RestartWinButton;
  HandlePause();
}

// Counts down the time in which further hits are ignored; 0.3 seconds is about 18 frames at 60 a
// second.
void FPS_Player_Controller::HandleHit() {
  if (!recentlyHit) return;
  hitTimer -= DeltaTime();
  if (hitTimer <= 0.f) recentlyHit = false;
}

std::string FPS_Player_Controller::FormatMinutes(float minutes) {
  // At least two integer digits and two decimals.
  char buffer[48];
  // The width of 5 includes the point and pads with zeros: 1.5 gives "01.50" and 123.4 gives
  // "123.40". The largest float needs 39 digits, a point and two decimals, which fits the buffer
  // with a sign and terminator.
  std::snprintf(buffer, sizeof buffer, "%05.2f", static_cast<double>(minutes));
  return buffer;
}

// Converts timeToFinish to minutes in place, so a second call would divide it again. The result is
// decimal minutes: 90 seconds become 1.5 and read "01.50", not "01:30".
void FPS_Player_Controller::UpdateStats(bool win) {
  timeToFinish = timeToFinish / 60.f;
  const std::string time = FormatMinutes(timeToFinish);
  const std::string kills = std::to_string(zombiesKilled);
  const std::string gold = std::to_string(currentGold);
  const std::string secrets = std::to_string(secretsFound);
  Write(win ? TimeV : TimeG, time);
  Write(win ? KillsV : KillsG, kills);
  Write(win ? GoldV : GoldG, gold);
  Write(win ? SecretsV : SecretsG, secrets);
}

void FPS_Player_Controller::TakeDamage(int incDamage) { TakeDamageMessage(incDamage, kHitMessage); }

void FPS_Player_Controller::TakeDamageMessage(int incDamage, const std::string& customMessage) {
  // A hit during the window is dropped whole, without damage or message, and does not extend the
  // window.
  if (recentlyHit) return;
  recentlyHit = true;
  hitTimer = hitDuration;
  currentHealth -= incDamage;
  // The burst's forward axis points up.
  if (bloodParticle) world().Spawn(bloodParticle, entity().Position(), LookRotation(kUp, kForward));
  // A fatal hit still spawns the burst but skips the flash, sound and message. HandleDeath follows
  // once the bar has drained.
  if (currentHealth < 1) return;
  if (BloodDisplay) BloodDisplay->SetTrigger("Hit");
  if (GotHit && thisAudioSource) thisAudioSource->PlayOneShot(GotHit);
  PickUpMessageSpawn(customMessage);
}

// Only the counters change here; the win is noticed by CheckWinConditions in the frame loop, which
// treats anything below 1 as done.
void FPS_Player_Controller::DeductZombie() {
  --ZombiesToKill;
  ++zombiesKilled;
  PickUpMessageSpawn(RandomLine(DeadZombieLines, kDefaultKillLine));
}

// Zero turns off the win check by marking a town; a later nonzero amount does not clear that mark.
void FPS_Player_Controller::SetZombiesToKill(int amount) {
  ZombiesToKill = amount;
  if (amount == 0) isTown = true;
}

}  // namespace game
