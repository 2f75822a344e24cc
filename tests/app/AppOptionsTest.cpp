#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"

TEST(AppOptions, FlagsAndValues) {
  AppOptions o;
  std::string error;
  ASSERT_TRUE(AppOptions::Parse({"--headless", "--frames", "120", "--seconds", "2.5", "--scene", "3", "--seed", "42",
                                 "--screenshot", "out.png", "--input-script", "walk.txt", "--width", "640", "--height",
                                 "360", "--fullscreen", "--demo"},
                                o, &error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_TRUE(o.demo);
  EXPECT_EQ(o.frames, 120);
  EXPECT_DOUBLE_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.scene, 3);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.screenshot, "out.png");
  EXPECT_EQ(o.inputScript, "walk.txt");
  EXPECT_EQ(o.width, 640);
  EXPECT_EQ(o.height, 360);
  AppOptions defaults;
  ASSERT_TRUE(AppOptions::Parse({}, defaults, &error));
  EXPECT_FALSE(defaults.headless);
  EXPECT_LT(defaults.frames, 0);
  EXPECT_LT(defaults.seconds, 0);
}

TEST(AppOptions, BadInputIsRefusedWithAReason) {
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"},          {"--frames", "ten"}, {"--frames", "-1"},     {"--seconds", "1s"},
      {"--scene", "-2"},     {"--width", "8"},    {"--height", "720px"},  {"--screenshot"},
      {"--input-script"},    {"--bogus"},         {"--seed", "x"},
  };
  for (const auto& args : bad) {
    AppOptions o;
    std::string error;
    EXPECT_FALSE(AppOptions::Parse(args, o, &error)) << args[0];
    EXPECT_FALSE(error.empty()) << args[0];
  }
}
