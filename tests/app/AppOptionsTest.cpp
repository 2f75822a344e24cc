/*
 * Feeds argument lists to the command line parser and checks the parsed fields or the exact error
 * text. The first test covers each option once and the values left when none is given, the second
 * the refusals, and the third the accepted limits. Parse returns false and fills the error string
 * when it refuses an argument.
 */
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
  // A negative value means that no limit was given. Zero and negative arguments are refused, so a
  // user cannot produce this value by typing it.
  EXPECT_LT(defaults.frames, 0);
  EXPECT_LT(defaults.seconds, 0);
}

TEST(AppOptions, BadInputIsRefusedWithAReason) {
  struct Case {
    std::vector<std::string> args;
    std::string error;  // the whole message
  };
  // The shared start of two messages: it stands alone when the value is missing, and is followed
  // by the quoted value when one was given but refused.
  const std::string seconds = "--seconds needs a finite number of seconds above 0";
  const std::string frames = "--frames needs a whole number of frames, 1 or more";
  // Numbers must use up the whole argument, so a unit, a leading space or a fraction of a frame is
  // refused. "-0" equals zero and so fails "above 0". Quoted input is cut after 32 characters,
  // with the dots outside the quotes: 40 nines and a newline come back as 32 nines. Control and
  // non-ASCII bytes are shown as \x and two hex digits. The split literal before "conds" keeps the
  // compiler from reading its c as another hex digit.
  const Case cases[] = {
      {{"--seconds", "nan"}, seconds + ", not 'nan'"},  // would never be reached: runs for ever
      {{"--seconds", "NaN"}, seconds + ", not 'NaN'"},
      {{"--seconds", "inf"}, seconds + ", not 'inf'"},
      {{"--seconds", "-inf"}, seconds + ", not '-inf'"},
      {{"--seconds", "-1"}, seconds + ", not '-1'"},
      {{"--seconds", "0"}, seconds + ", not '0'"},
      {{"--seconds", "-0"}, seconds + ", not '-0'"},
      {{"--seconds", "1e400"}, seconds + ", not '1e400'"},  // overflows a double
      {{"--seconds", "1s"}, seconds + ", not '1s'"},
      {{"--seconds", " 2"}, seconds + ", not ' 2'"},
      {{"--seconds", ""}, seconds + ", not ''"},
      {{"--seconds"}, seconds},
      {{"--frames"}, frames},
      {{"--frames", "ten"}, frames + ", not 'ten'"},
      {{"--frames", "-1"}, frames + ", not '-1'"},
      {{"--frames", "0"}, frames + ", not '0'"},
      {{"--frames", "99999999999"}, frames + ", not '99999999999'"},
      {{"--frames", "1.5"}, frames + ", not '1.5'"},
      {{"--scene", "-2"}, "--scene needs a build index, 0 or more, not '-2'"},
      {{"--scene", "1e3"}, "--scene needs a build index, 0 or more, not '1e3'"},
      {{"--width", "8"}, "--width needs pixels, 16 to 16384, not '8'"},
      {{"--width", "100000"}, "--width needs pixels, 16 to 16384, not '100000'"},
      {{"--height", "720px"}, "--height needs pixels, 16 to 16384, not '720px'"},
      {{"--seed", "x"}, "--seed needs a number from 0 to 4294967295, not 'x'"},
      {{"--seed", "-1"}, "--seed needs a number from 0 to 4294967295, not '-1'"},
      {{"--seed", "4294967296"}, "--seed needs a number from 0 to 4294967295, not '4294967296'"},
      {{"--screenshot"}, "--screenshot needs a path"},
      {{"--screenshot", ""}, "--screenshot needs a path, not ''"},
      {{"--input-script"}, "--input-script needs a path"},
      {{"--bogus"}, "unknown option '--bogus'"},
      // What is quoted back is short and printable, whatever was typed.
      {{"--\x1b]0;title\x07"}, "unknown option '--\\x1b]0;title\\x07'"},
      {{"--s\xc3\xa9" "conds"}, "unknown option '--s\\xc3\\xa9conds'"},
      {{std::string(1000, 'x')}, "unknown option '" + std::string(32, 'x') + "'..."},
      {{"--seconds", std::string(40, '9') + "\n"}, seconds + ", not '" + std::string(32, '9') + "'..."},
  };
  for (const auto& c : cases) {
    // Names the row in a failure by its expected message, since the arguments may hold unprintable
    // bytes.
    SCOPED_TRACE(c.error);
    AppOptions o;
    std::string error;
    EXPECT_FALSE(AppOptions::Parse(c.args, o, &error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(AppOptions, LimitsAtTheEdgesAreAccepted) {
  AppOptions o;
  std::string error;
  // These values sit on the accepted side of the limits: 4294967295 is the largest 32-bit unsigned
  // number, and the table above refuses the next one. An exponent is fine for seconds, while
  // --scene refuses "1e3".
  ASSERT_TRUE(AppOptions::Parse({"--seconds", "1e-3", "--frames", "1", "--scene", "0", "--seed", "4294967295",
                                 "--width", "16", "--height", "16384"},
                                o, &error))
      << error;
  EXPECT_DOUBLE_EQ(o.seconds, 1e-3);
  EXPECT_EQ(o.frames, 1);
  EXPECT_EQ(o.scene, 0);
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_EQ(o.width, 16);
  EXPECT_EQ(o.height, 16384);
}
