// Reads the screenshots of trap-shot: the spikes stand up out of their plate once the
// trap is sprung, the blade hangs out to one side mid-swing, the window glows red after
// its scare, and the torch-lit corridor is lit differently half a second later.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/endtoend/ScreenshotImage.h"

namespace {

using shots::Found;
using shots::Image;
using shots::Vec3;

std::string Png(const char* name) { return shots::Png("DS_TRAP_PNG_DIR", name); }

float Spread(Vec3 c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }
float Mean(Vec3 c) { return (c.r + c.g + c.b) / 3.f; }
bool Steel(Vec3 c) { return Spread(c) < 0.06f && Mean(c) > 0.3f; }
bool ScaryRed(Vec3 c) { return c.r > 0.6f && c.g < 0.2f && c.b < 0.2f; }

// The pixels whose brightness differs by more than `by` between two pictures of one view.
struct Change {
  Found where;
  int brighter = 0, darker = 0, neutralAfter = 0;
};
Change Compare(const Image& a, const Image& b, float by) {
  Change c;
  c.where.left = a.w;
  c.where.top = a.h;
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x) {
      const float d = Mean(b.At(x, y)) - Mean(a.At(x, y));
      if (std::abs(d) < by) continue;
      ++c.where.count;
      c.where.left = std::min(c.where.left, x);
      c.where.right = std::max(c.where.right, x);
      c.where.top = std::min(c.where.top, y);
      c.where.bottom = std::max(c.where.bottom, y);
      (d > 0 ? c.brighter : c.darker)++;
      c.neutralAfter += Spread(b.At(x, y)) < 0.06f;
    }
  return c;
}

}  // namespace

TEST(TrapScreenshot, SprungSpikesStandUpOutOfTheirPlate) {
  Image armed, sprung;
  ASSERT_TRUE(armed.Load(Png("trap_spike_armed.png")));
  ASSERT_TRUE(sprung.Load(Png("trap_spike_sprung.png")));
  ASSERT_EQ(armed.w, sprung.w);
  const Change spikes = Compare(armed, sprung, 0.03f);
  EXPECT_GT(spikes.where.count, 10000) << "spikes where there was a bare plate";
  EXPECT_GT(spikes.where.bottom - spikes.where.top, sprung.h / 5) << "standing tall";
  EXPECT_GT(spikes.neutralAfter, spikes.where.count * 8 / 10) << "grey iron, not the brown floor";
}

TEST(TrapScreenshot, TheBladeSwingsOutToOneSide) {
  Image img;
  ASSERT_TRUE(img.Load(Png("trap_blade.png")));
  // The camera looks across the swing: the blade is out left of the frame's posts.
  EXPECT_GT(img.Find(Steel, 0, 0, img.w * 3 / 8, img.h).count, 2000);
}

TEST(TrapScreenshot, TheWindowTurnsIntoItsScaryImage) {
  Image before, after;
  ASSERT_TRUE(before.Load(Png("trap_window_before.png")));
  ASSERT_TRUE(after.Load(Png("trap_window_scared.png")));
  EXPECT_EQ(before.Find(ScaryRed).count, 0);
  const Found face = after.Find(ScaryRed);
  EXPECT_GT(face.count, after.w * after.h / 40);
  // In the middle of the view, where the pane is.
  EXPECT_LT(std::abs((face.left + face.right) / 2 - after.w / 2), after.w / 10);
  EXPECT_LT(std::abs((face.top + face.bottom) / 2 - after.h / 2), after.h / 5);
}

TEST(TrapScreenshot, TorchLightFlickersAcrossTheCorridor) {
  Image a, b;
  ASSERT_TRUE(a.Load(Png("trap_torches_90.png")));
  ASSERT_TRUE(b.Load(Png("trap_torches_120.png")));
  ASSERT_EQ(a.w, b.w);
  const Change light = Compare(a, b, 2.f / 255.f);
  EXPECT_GT(light.where.count, a.w * a.h / 10) << "the walls' light has changed";
  // On both walls.
  EXPECT_LT(light.where.left, a.w / 4);
  EXPECT_GT(light.where.right, a.w * 3 / 4);
}
