/*
 * Keeps the advert simulation as a handful of flags and timers, which LateFrame advances. The
 * public calls mostly record a wish or store a callback; the waiting callbacks run in LateFrame.
 * Each frame it runs the queued callbacks, then moves start-up or video loading on, then ages the
 * showing advert and closes it if due, and draws last, so the picture reflects that frame's
 * changes.
 */
#include "platform/ads/AdService.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/World.h"
#include "platform/geometry/Overlay.h"

namespace platform {

namespace {
constexpr float kBannerHeight = 0.1f;
// Text and outlines go one layer above their panel, and the progress fill one above its outline,
// so full-screen adverts use 1000 to 1002.
constexpr int kBannerLayer = 900;
constexpr int kFullScreenLayer = 1000;
const Color kPanel{0.12f, 0.12f, 0.16f, 1.f};
const Color kBanner{0.85f, 0.85f, 0.85f, 1.f};
const Color kInk{1.f, 1.f, 1.f, 1.f};
const Color kDarkInk{0.1f, 0.1f, 0.1f, 1.f};
const Color kProgress{0.95f, 0.75f, 0.2f, 1.f};
}  // namespace

AdService::AdService(World& world) : world_(world) {
  // Made now, not from inside a frame hook while the world walks its services.
  world_.Service<Overlay>();
}

// A call during start-up only adds its callback to the waiting list and leaves the timer running;
// one made afterwards gets its callback through the next frame's queue.
void AdService::Initialize(std::function<void()> onComplete) {
  if (initialized_) {
    if (onComplete) queued_.push_back(std::move(onComplete));
    return;
  }
  if (onComplete) initDone_.push_back(std::move(onComplete));
  if (!initializing_) {
    initializing_ = true;
    initElapsed_ = 0.f;
    world_.Logger().Info("ads: starting the simulated advert service");
  }
}

void AdService::ShowBanner(BannerPosition position) {
  requests_.bannerVisible = true;
  requests_.bannerPosition = position;
  ++requests_.bannersShown;
}

void AdService::HideBanner() { requests_.bannerVisible = false; }

void AdService::ShowInterstitial() {
  if (showing_ != Showing::None) {
    world_.Logger().Info("ads: interstitial ignored, an advert is already showing");
    return;
  }
  showing_ = Showing::Interstitial;
  showElapsed_ = 0.f;
  dismissRequested_ = false;
  ++requests_.interstitialsShown;
}

bool AdService::IsRewardedVideoReady() const {
  return initialized_ && showing_ == Showing::None && loadedFor_ >= rewardedReadyAfter;
}

void AdService::ShowRewardedVideo(std::function<void(bool)> onDone) {
  if (!IsRewardedVideoReady()) {
    world_.Logger().Info("ads: rewarded video not ready");
    // The queue holds calls without arguments, so the failed result is bound in here.
    if (onDone) queued_.push_back([cb = std::move(onDone)] { cb(false); });
    return;
  }
  showing_ = Showing::Rewarded;
  showElapsed_ = 0.f;
  dismissRequested_ = false;
  rewardedDone_ = std::move(onDone);
  ++requests_.rewardedShown;
}

void AdService::Dismiss() {
  if (showing_ != Showing::None) dismissRequested_ = true;
}

void AdService::Close() {
  const bool rewarded = showing_ == Showing::Rewarded;
  // Judged by time alone: a press in the same frame that reaches showSeconds still counts as
  // completed.
  const bool completed = showElapsed_ >= showSeconds;
  showing_ = Showing::None;
  dismissRequested_ = false;
  if (!rewarded) return;
  loadedFor_ = 0.f;  // the next video starts loading
  if (completed) ++requests_.rewardedCompleted;
  // State is settled first: the callback may ask for another advert.
  if (auto cb = std::move(rewardedDone_)) {
    // A moved-from std::function has an unspecified value, so it is emptied explicitly, and before
    // the call, so that a callback storing a new one does not lose it.
    rewardedDone_ = nullptr;
    cb(completed);
  }
}

void AdService::LateFrame(float dt) {
  // Taken out of the member first: a callback that queues another one would otherwise grow the
  // vector under the loop. The new one waits for the next frame.
  auto due = std::move(queued_);
  queued_.clear();
  for (auto& cb : due) cb();

  if (initializing_) {
    initElapsed_ += dt;
    if (initElapsed_ >= initializeSeconds) {
      initializing_ = false;
      initialized_ = true;
      loadedFor_ = 0.f;
      auto done = std::move(initDone_);
      initDone_.clear();
      for (auto& cb : done) cb();
    }
  } else if (initialized_ && showing_ != Showing::Rewarded) {
    // Loading goes on behind an interstitial but stands still during a rewarded video. The frame
    // that ends start-up adds nothing.
    loadedFor_ += dt;
  }

  if (showing_ != Showing::None) {
    showElapsed_ += dt;
    if (dismissRequested_ || showElapsed_ >= showSeconds) Close();
  }
  Draw();
}

void AdService::Draw() {
  Overlay* overlay = world_.FindService<Overlay>();
  if (!overlay) return;
  if (requests_.bannerVisible) {
    const bool top = requests_.bannerPosition == BannerPosition::Top;
    // Positions are fractions of the screen with y growing downwards: the bottom banner spans 0.9
    // to 1.
    const Vec2 min(0.f, top ? 0.f : 1.f - kBannerHeight);
    const Vec2 max(1.f, top ? kBannerHeight : 1.f);
    overlay->Rect(min, max, kBanner, kBannerLayer);
    overlay->Text(min + Vec2(0.02f, 0.02f), "Advert", kBannerHeight * 0.5f, kDarkInk, kBannerLayer + 1);
  }
  if (showing_ == Showing::None) return;
  const bool rewarded = showing_ == Showing::Rewarded;
  overlay->Rect(Vec2(0.f), Vec2(1.f), kPanel, kFullScreenLayer);
  overlay->Text(Vec2(0.1f, 0.4f), rewarded ? "Rewarded video" : "Advert", 0.08f, kInk, kFullScreenLayer + 1);
  // Rounded up, so with 2.2 s left it reads 3.
  const int left = static_cast<int>(std::ceil(std::max(0.f, showSeconds - showElapsed_)));
  overlay->Text(Vec2(0.1f, 0.55f), "Closes in " + std::to_string(left) + " s - press to close", 0.04f, kInk,
                kFullScreenLayer + 1);
  overlay->RectOutline(Vec2(0.92f, 0.03f), Vec2(0.97f, 0.03f + 0.05f), kInk, kFullScreenLayer + 1);
  if (rewarded) {
    const float done = showSeconds > 0.f ? Clamp01(showElapsed_ / showSeconds) : 1.f;
    overlay->RectOutline(Vec2(0.1f, 0.7f), Vec2(0.9f, 0.74f), kInk, kFullScreenLayer + 1);
    overlay->Rect(Vec2(0.1f, 0.7f), Vec2(0.1f + 0.8f * done, 0.74f), kProgress, kFullScreenLayer + 2);
  }
}

}  // namespace platform
