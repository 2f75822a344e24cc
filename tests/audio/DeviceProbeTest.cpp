#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/core/TestWorld.h"

using namespace platform;

namespace {

// Everything written to the process's stderr (by any library) while `fn` runs.
template <class Fn>
std::string CaptureStderr(Fn fn) {
  char name[] = "/tmp/ds-stderr-XXXXXX";
  const int file = ::mkstemp(name);
  EXPECT_GE(file, 0);
  ::unlink(name);
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  ::dup2(file, STDERR_FILENO);
  fn();
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  std::string text;
  char buf[4096];
  ::lseek(file, 0, SEEK_SET);
  for (ssize_t n; (n = ::read(file, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  ::close(file);
  return text;
}

}  // namespace

// With a sound card the device opens; without one we log one line. Either way the
// sound library's own probing never reaches the console.
TEST(AudioDeviceProbe, OpeningTheDeviceWritesNothingToStderr) {
  ::unsetenv("ALSOFT_LOGLEVEL");
  TestWorld tw;
  AudioBackendKind kind = AudioBackendKind::Null;
  const std::string printed = CaptureStderr([&] {
    AudioSystem audio(tw.world, AudioBackendKind::Device);
    kind = audio.Kind();
  });
  EXPECT_EQ(printed, "");
  if (kind == AudioBackendKind::Null) EXPECT_EQ(tw.CountLines("Audio: no sound device opens; sound is silent"), 1);
  else EXPECT_TRUE(tw.lines.empty());
  // The console is ours again afterwards.
  const std::string after = CaptureStderr([] { std::fputs("ours\n", stderr); });
  EXPECT_EQ(after, "ours\n");
}
