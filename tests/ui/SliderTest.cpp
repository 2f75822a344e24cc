/*
 * Checks a slider's value handling without running frames: clamping, change reports, the
 * normalized view of the range, and stepping.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/TestWorld.h"
#include "platform/ui/UiSlider.h"

using namespace platform;

TEST(UiSlider, ValuesClampToTheRangeAndReportOnlyChanges) {
  TestWorld tw;
  auto& s = tw.world.CreateEntity().Add<UiSlider>();
  s.minValue = -10.f;
  s.maxValue = 10.f;
  std::vector<float> reported;
  s.onValueChanged = [&](float v) { reported.push_back(v); };
  // Clamping comes before the change check: 25 becomes 10 and is reported, then 30 also becomes 10
  // and is not.
  const struct {
    float set, expect;
  } steps[] = {{5.f, 5.f}, {5.f, 5.f}, {25.f, 10.f}, {30.f, 10.f}, {-99.f, -10.f}, {0.f, 0.f}};
  for (const auto& st : steps) {
    s.SetValue(st.set);
    EXPECT_FLOAT_EQ(s.Value(), st.expect);
  }
  // Repeats of the same value are not reported.
  EXPECT_EQ(reported, (std::vector<float>{5.f, 10.f, -10.f, 0.f}));
  // Zero lies halfway through -10..10; 0.75 maps back to -10 + 0.75 * 20 = 5.
  EXPECT_FLOAT_EQ(s.NormalizedValue(), 0.5f);
  s.SetNormalizedValue(0.75f);
  EXPECT_FLOAT_EQ(s.Value(), 5.f);
}

TEST(UiSlider, StepsMoveATenthOfTheRangeUnlessNotInteractable) {
  TestWorld tw;
  auto& s = tw.world.CreateEntity().Add<UiSlider>();
  s.minValue = 0.f;
  s.maxValue = 2.f;
  s.SetValue(1.f);
  // A tenth of 0..2 is 0.2, so the value goes 1, 1.2, 1, 0.8.
  s.Step(1);
  EXPECT_FLOAT_EQ(s.Value(), 1.2f);
  s.Step(-1);
  s.Step(-1);
  EXPECT_FLOAT_EQ(s.Value(), 0.8f);
  s.interactable = false;
  s.Step(1);
  EXPECT_FLOAT_EQ(s.Value(), 0.8f);
}
