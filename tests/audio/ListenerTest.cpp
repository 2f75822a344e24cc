/*
 * Checks which listener the sound service hears through as listeners are enabled, deactivated and
 * destroyed; each step builds on the state the one before left.
 */
#include "AudioFixture.h"

using namespace platform;

namespace {
struct Ears : AudioFixture {
  void SetUp() override { UseBackend(AudioBackendKind::Null); }
};
}  // namespace

TEST_F(Ears, TheMostRecentlyEnabledActiveListenerHears) {
  EXPECT_EQ(audio->Ear(), nullptr);
  auto& a = tw.world.CreateEntity("a").Add<Listener>();
  EXPECT_EQ(audio->Ear(), &a);
  auto& b = tw.world.CreateEntity("b").Add<Listener>();
  EXPECT_EQ(audio->Ear(), &b);
  b.SetEnabled(false);
  EXPECT_EQ(audio->Ear(), &a) << "the earlier one takes over";
  b.SetEnabled(true);
  EXPECT_EQ(audio->Ear(), &b);
  a.entity().SetActive(false);
  a.entity().SetActive(true);  // re-activated: now the most recent
  EXPECT_EQ(audio->Ear(), &a);
  a.SetEnabled(false);
  b.entity().SetActive(false);
  EXPECT_EQ(audio->Ear(), nullptr) << "with none enabled nothing is heard";
  // Destruction waits for the end of the frame, so one runs before b, still enabled, comes back as
  // the only listener.
  tw.world.Destroy(a.entity());
  tw.RunFrame();
  b.entity().SetActive(true);
  EXPECT_EQ(audio->Ear(), &b);
}
