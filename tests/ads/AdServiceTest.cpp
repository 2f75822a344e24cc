/*
 * Checks the advert service through simulated frames, without real adverts. Each test asks for
 * something, runs the world for a frame or some seconds, then reads the callbacks, the recorded
 * counts and the shapes left in the overlay. The rule behind most of the cases is that callbacks
 * come from the frame hook and not from inside the call that asked, so results are checked both
 * before and after a frame.
 */
#include <gtest/gtest.h>

#include "platform/ads/AdService.h"
#include "platform/core/TestWorld.h"
#include "platform/geometry/Overlay.h"

using namespace platform;
using Kind = Overlay::Kind;

namespace {

// Full-screen rects and screen-wide strips drawn this frame.
int CountRects(World& w, Vec2 min, Vec2 max) {
  // Corners are compared within 1e-4, so rounding in the layout does not hide a match. Counting,
  // rather than finding, also reveals a rectangle drawn twice.
  int n = 0;
  for (const auto& s : w.Service<Overlay>().Shapes())
    if (s.kind == Kind::Rect && glm::length(s.min - min) < 1e-4f && glm::length(s.max - max) < 1e-4f) ++n;
  return n;
}

bool HasText(World& w, const std::string& part) {
  for (const auto& s : w.Service<Overlay>().Shapes())
    if (s.kind == Kind::Text && s.text.find(part) != std::string::npos) return true;
  return false;
}

// A world whose advert service has been asked to start but has not yet run a frame. tw must be
// declared before ads, which is bound to a service inside it. The callback keeps this object's
// address, so a Started must stay where it was built.
struct Started {
  TestWorld tw;
  AdService& ads = tw.world.Service<AdService>();
  int initCalls = 0;
  explicit Started(float readyAfter) {
    ads.rewardedReadyAfter = readyAfter;
    ads.showSeconds = 3.f;
    ads.Initialize([this] { ++initCalls; });
  }
};

}  // namespace

TEST(AdService, StartUpCompletesOnTheNextFrameHookNotInsideTheCall) {
  Started s(1.f);
  EXPECT_EQ(s.initCalls, 0);
  EXPECT_FALSE(s.ads.IsInitialized());
  s.tw.RunFrame();
  EXPECT_EQ(s.initCalls, 1);
  // Ten more frames show that the start-up callback is not repeated.
  s.tw.RunFrames(10);
  EXPECT_EQ(s.initCalls, 1);
  int late = 0;
  s.ads.Initialize([&] { ++late; });  // after start-up: still called back, still not inline
  EXPECT_EQ(late, 0);
  s.tw.RunFrame();
  EXPECT_EQ(late, 1);
}

TEST(AdService, RewardedVideoNotReadyGivesFalseNextFrame) {
  Started s(1.f);
  EXPECT_FALSE(s.ads.IsRewardedVideoReady()) << "not before start-up";
  // 0.9 s is short of the 1 s loading time, so the request below finds no video.
  s.tw.RunSeconds(0.9);
  EXPECT_FALSE(s.ads.IsRewardedVideoReady());
  std::vector<bool> results;
  s.ads.ShowRewardedVideo([&](bool completed) { results.push_back(completed); });
  EXPECT_TRUE(results.empty()) << "never called back from inside the show call";
  s.tw.RunFrame();
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(s.ads.Recorded().rewardedShown, 0);
  EXPECT_EQ(s.ads.CurrentlyShowing(), AdService::Showing::None);
  // This passes the 1 s mark. The video becomes ready, yet the refused request is neither revived
  // nor answered twice.
  s.tw.RunSeconds(0.2);
  EXPECT_TRUE(s.ads.IsRewardedVideoReady());
  EXPECT_EQ(results.size(), 1u);
}

TEST(AdService, ReadyRewardedVideoShowsAndCallsBackOnceWhenItHasRun) {
  Started s(1.f);
  s.tw.RunSeconds(1.1);
  ASSERT_TRUE(s.ads.IsRewardedVideoReady());
  std::vector<bool> results;
  s.ads.ShowRewardedVideo([&](bool completed) { results.push_back(completed); });
  EXPECT_TRUE(results.empty());
  EXPECT_FALSE(s.ads.IsRewardedVideoReady()) << "one video at a time";
  EXPECT_EQ(s.ads.Recorded().rewardedShown, 1);
  s.tw.RunFrame();
  EXPECT_EQ(CountRects(s.tw.world, Vec2(0.f), Vec2(1.f)), 1) << "a full-screen placeholder";
  EXPECT_TRUE(HasText(s.tw.world, "Rewarded"));
  // The video runs for 3 s. One frame plus 2.8 s falls just short of that, and the next 0.3 s goes
  // past it.
  s.tw.RunSeconds(2.8);
  EXPECT_TRUE(results.empty());
  s.tw.RunSeconds(0.3);
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(s.ads.Recorded().rewardedCompleted, 1);
  EXPECT_EQ(CountRects(s.tw.world, Vec2(0.f), Vec2(1.f)), 0) << "closed adverts are not drawn";
  s.tw.RunSeconds(5.0);
  EXPECT_EQ(results.size(), 1u);
  EXPECT_TRUE(s.ads.IsRewardedVideoReady()) << "the next video has loaded";
}

// Covers a callback that makes a new request while the service is still delivering the old result.
TEST(AdService, DismissedRewardedVideoIsNotCompletedAndTheCallbackMayAskAgain) {
  Started s(1.f);
  s.tw.RunSeconds(1.1);
  std::vector<bool> results;
  std::function<void(bool)> onDone = [&](bool completed) {
    results.push_back(completed);
    // The size check limits this to one repeat; without it every refusal would ask again.
    if (results.size() == 1) s.ads.ShowRewardedVideo(onDone);  // not ready yet: false next frame
  };
  s.ads.ShowRewardedVideo(onDone);
  s.tw.RunSeconds(1.0);
  s.ads.Dismiss();
  EXPECT_TRUE(results.empty()) << "a press closes the advert in the frame hook, not inline";
  s.tw.RunFrame();
  EXPECT_EQ(results, std::vector<bool>{false});
  // The second request was made during the previous frame's callback, so its refusal arrives one
  // frame later.
  s.tw.RunFrame();
  EXPECT_EQ(results, (std::vector<bool>{false, false}));
  EXPECT_EQ(s.ads.Recorded().rewardedShown, 1);
  EXPECT_EQ(s.ads.Recorded().rewardedCompleted, 0);
}

TEST(AdService, BannerRequestsAreRecordedAndDrawnWhereAsked) {
  TestWorld tw;
  auto& ads = tw.world.Service<AdService>();
  // A frame is run first to prove that an idle service draws nothing.
  tw.RunFrame();
  EXPECT_TRUE(tw.world.Service<Overlay>().Shapes().empty()) << "nothing asked, nothing drawn";
  ads.ShowBanner(BannerPosition::Top);
  tw.RunFrame();
  EXPECT_EQ(CountRects(tw.world, Vec2(0.f, 0.f), Vec2(1.f, 0.1f)), 1);
  EXPECT_TRUE(HasText(tw.world, "Advert"));
  EXPECT_TRUE(ads.Recorded().bannerVisible);
  EXPECT_EQ(ads.Recorded().bannerPosition, BannerPosition::Top);
  ads.ShowBanner(BannerPosition::Bottom);
  tw.RunFrames(3);
  // The top strip must be gone: a second ShowBanner moves the banner and does not add another,
  // though both requests are counted.
  EXPECT_EQ(CountRects(tw.world, Vec2(0.f, 0.f), Vec2(1.f, 0.1f)), 0);
  EXPECT_EQ(CountRects(tw.world, Vec2(0.f, 0.9f), Vec2(1.f, 1.f)), 1) << "drawn again every frame";
  EXPECT_EQ(ads.Recorded().bannersShown, 2);
  ads.HideBanner();
  tw.RunFrame();
  EXPECT_TRUE(tw.world.Service<Overlay>().Shapes().empty());
  EXPECT_FALSE(ads.Recorded().bannerVisible);
}

TEST(AdService, InterstitialIsRecordedDrawnAndClosesByTimeOrPress) {
  TestWorld tw;
  auto& ads = tw.world.Service<AdService>();
  ads.showSeconds = 2.f;
  ads.ShowInterstitial();
  ads.ShowInterstitial();  // one at a time: the second is ignored
  EXPECT_EQ(ads.Recorded().interstitialsShown, 1);
  tw.RunFrame();
  EXPECT_EQ(CountRects(tw.world, Vec2(0.f), Vec2(1.f)), 1);
  // With a 2 s showing time, one frame plus 1.9 s leaves the advert open, and 0.2 s more closes
  // it.
  tw.RunSeconds(1.9);
  EXPECT_EQ(ads.CurrentlyShowing(), AdService::Showing::Interstitial);
  tw.RunSeconds(0.2);
  EXPECT_EQ(ads.CurrentlyShowing(), AdService::Showing::None);
  EXPECT_EQ(CountRects(tw.world, Vec2(0.f), Vec2(1.f)), 0);

  // The second half closes the advert by a press, well before its time is up. The total of 2 shows
  // that the ignored request above was never counted.
  ads.ShowInterstitial();
  tw.RunFrame();
  ads.Dismiss();
  tw.RunFrame();
  EXPECT_EQ(ads.CurrentlyShowing(), AdService::Showing::None);
  EXPECT_TRUE(tw.world.Service<Overlay>().Shapes().empty());
  EXPECT_EQ(ads.Recorded().interstitialsShown, 2);
}
