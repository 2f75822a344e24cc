// Every test program starts here. Tests never open a sound device and never touch the
// user's settings folder, unless a test sets these itself.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("DS_AUDIO", "null", 0);
  setenv("DS_SETTINGS_DIR", DS_TEST_SETTINGS_DIR, 0);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
