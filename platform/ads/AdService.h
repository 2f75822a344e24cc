#pragma once
// The advertising service the game talks to, here as a local simulation: no network, just
// placeholders drawn through the Overlay and timers standing in for a real provider.
//
// Callbacks run on the main thread from this service's frame hook (LateFrame), never from
// inside the call that asked for them. Start-up completes `initializeSeconds` after
// Initialize; a rewarded video is ready `rewardedReadyAfter` seconds after start-up and
// after each one shown. A showing advert closes after `showSeconds` or when dismissed
// (a press); a rewarded video counts as completed only if it ran its full time. Banners
// and interstitials do not wait for start-up.
#include <functional>
#include <vector>

#include "platform/ads/BannerPosition.h"
#include "platform/core/WorldService.h"

namespace platform {

class World;

class AdService : public WorldService {
 public:
  // What the game asked for, for tests and the game to read.
  struct Requests {
    bool bannerVisible = false;
    BannerPosition bannerPosition = BannerPosition::Bottom;
    int bannersShown = 0;
    int interstitialsShown = 0;
    int rewardedShown = 0;
    int rewardedCompleted = 0;
  };
  enum class Showing { None, Interstitial, Rewarded };

  explicit AdService(World& world);
  // Below the renderer, which draws the overlay.
  int ServiceOrder() const override { return 150; }
  void LateFrame(float dt) override;

  void Initialize(std::function<void()> onComplete);
  bool IsInitialized() const { return initialized_; }
  void ShowBanner(BannerPosition position);
  void HideBanner();
  // Ignored (with a log line) while another full-screen advert shows.
  void ShowInterstitial();
  bool IsRewardedVideoReady() const;
  // Not ready, or another advert showing: onDone(false) next frame.
  void ShowRewardedVideo(std::function<void(bool completed)> onDone);
  // The player closes the full-screen advert; it closes in the next frame hook.
  void Dismiss();
  Showing CurrentlyShowing() const { return showing_; }
  const Requests& Recorded() const { return requests_; }

  float rewardedReadyAfter = 2.f;
  float showSeconds = 3.f;
  float initializeSeconds = 0.f;

 private:
  void Close();
  void Draw();

  World& world_;
  Requests requests_;
  bool initializing_ = false;
  bool initialized_ = false;
  float initElapsed_ = 0.f;
  float loadedFor_ = 0.f;  // seconds the next rewarded video has been loading
  Showing showing_ = Showing::None;
  float showElapsed_ = 0.f;
  bool dismissRequested_ = false;
  std::function<void(bool)> rewardedDone_;
  std::vector<std::function<void()>> initDone_;
  std::vector<std::function<void()>> queued_;  // run at the next frame hook
};

}  // namespace platform
