// The real executable, run as a player or a script would: flags and files it cannot use
// stop it before the game starts, with one clear line and a non-zero exit.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "tests/common/GameRun.h"

namespace {

struct Result {
  int exit = -1;
  std::string output;  // stdout and stderr
};

// A run that hangs (the faults this guards against did) is cut off and fails.
Result RunGame(const std::vector<std::string>& args, bool gl = false) {
  gamerun::Output out = gamerun::Run(DS_GAME_EXE, gl ? DS_GL_ENV : "", args, 60);
  return Result{out.exit, std::move(out.text)};
}

struct Executable : ::testing::Test {
  std::string dir = ::testing::TempDir() + "executable_test_" + std::to_string(getpid()) + "/";
  void SetUp() override {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir + name, std::ios::binary) << text;
    return dir + name;
  }
};

}  // namespace

TEST_F(Executable, FlagsAndScriptsItCannotUseStopItBeforeTheGameStarts) {
  const std::string fifo = dir + "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = Write("huge.script", std::string((4u << 20) + 1, '#'));
  const std::string infinite = Write("infinite.script", "frame 1 move 8e38 0\n");
  const std::string scaled = Write("scaled.script", "frame 2 axis \"Mouse X\" 3e38\n");
  struct Case {
    std::vector<std::string> args;
    const char* message;  // part of the output
  };
  const Case cases[] = {
      {{"--headless", "--seconds", "nan"}, "--seconds needs a finite number of seconds above 0, not 'nan'"},
      {{"--headless", "--seconds", "inf"}, "--seconds needs a finite number of seconds above 0, not 'inf'"},
      {{"--headless", "--frames", "1", "--seconds", "-1"}, "--seconds needs a finite number of seconds above 0, not '-1'"},
      {{"--headless", "--frames", "0"}, "--frames needs a whole number of frames, 1 or more, not '0'"},
      {{"--headless", "--\x1b[31mred"}, "unknown option '--\\x1b[31mred'"},
      {{"--headless", "--frames", "1", "--input-script", dir + "missing.script"},
       "--input-script '%D/missing.script': No such file or directory"},
      {{"--headless", "--frames", "1", "--input-script", dir}, "--input-script '%D/': a directory, not a script file"},
      {{"--headless", "--frames", "1", "--input-script", "/dev/zero"}, "--input-script '/dev/zero': a device, not a script file"},
      {{"--headless", "--frames", "1", "--input-script", fifo}, "--input-script '%D/pipe': a pipe, not a script file"},
      {{"--headless", "--frames", "1", "--input-script", huge}, "--input-script '%D/huge.script': larger than 4 MiB"},
      {{"--headless", "--frames", "1", "--input-script", infinite},
       "--input-script '%D/infinite.script': line 1: motion '8e38' must be a finite number from -1000000 to 1000000"},
      {{"--headless", "--frames", "1", "--input-script", scaled},
       "--input-script '%D/scaled.script': line 1: axis value '3e38' must be a finite number"},
  };
  for (const auto& c : cases) {
    std::string message = c.message;
    if (auto at = message.find("%D/"); at != std::string::npos) message.replace(at, 3, dir);
    SCOPED_TRACE(message);
    const Result r = RunGame(c.args);
    EXPECT_EQ(r.exit, 2) << r.output;
    EXPECT_NE(r.output.find("dungeon-shooter: " + message), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("finished after"), std::string::npos) << "the game ran:\n" << r.output;
  }
}

TEST_F(Executable, AUsableScriptIsReplayed) {
  const std::string script = Write("walk.script", "frame 1 axis Vertical 1\nframe 2 tap Jump\n");
  const Result r = RunGame({"--headless", "--demo", "--scene", "0", "--frames", "3", "--input-script", script});
  EXPECT_EQ(r.exit, 0) << r.output;
  EXPECT_NE(r.output.find("input script: " + script), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("finished after 3 frames"), std::string::npos) << r.output;
}

TEST_F(Executable, AScreenshotThatCannotBeWrittenFailsTheRun) {
  const std::string nowhere = dir + "no/such/folder/shot.png";
  Result r = RunGame({"--demo", "--scene", "0", "--frames", "2", "--width", "64", "--height", "64", "--screenshot", nowhere}, true);
  EXPECT_EQ(r.exit, 1) << r.output;
  EXPECT_NE(r.output.find("dungeon-shooter: could not write the screenshot '" + nowhere + "'"), std::string::npos)
      << r.output;
  const std::string shot = dir + "shot.png";
  r = RunGame({"--demo", "--scene", "0", "--frames", "2", "--width", "64", "--height", "64", "--screenshot", shot}, true);
  EXPECT_EQ(r.exit, 0) << r.output;
  EXPECT_TRUE(std::filesystem::is_regular_file(shot)) << r.output;
}

// Two games without a seed play out differently; the seed each logs replays its game: the
// same walk into the village's crypt goes down into the same dungeon.
TEST_F(Executable, EachGameDrawsItsOwnSeedAndTheLoggedSeedReplaysIt) {
  const std::string walk = Write("crypt.script", "at 1.5 axis Vertical 1\nat 4.6 axis Vertical 0\n");
  const std::vector<std::string> game = {"--headless", "--scene", "2", "--seconds", "7", "--input-script", walk};
  auto seedOf = [](const std::string& output) {
    std::smatch m;
    return std::regex_search(output, m, std::regex("seed (\\d+)\n")) ? m[1].str() : std::string();
  };
  auto dungeonOf = [](const std::string& output) {
    std::smatch m;
    return std::regex_search(output, m, std::regex("Loaded Scene: ([3-6])\n")) ? m[1].str() : std::string();
  };
  const Result first = RunGame(game), second = RunGame(game);
  ASSERT_EQ(first.exit, 0) << first.output;
  ASSERT_EQ(second.exit, 0) << second.output;
  const std::string seed = seedOf(first.output);
  ASSERT_FALSE(seed.empty()) << first.output;
  EXPECT_NE(seedOf(second.output), seed) << "two games drew the same seed";
  ASSERT_FALSE(dungeonOf(first.output).empty()) << first.output;

  std::vector<std::string> replay = game;
  replay.insert(replay.end(), {"--seed", seed});
  const Result again = RunGame(replay);
  EXPECT_EQ(seedOf(again.output), seed) << again.output;
  EXPECT_EQ(dungeonOf(again.output), dungeonOf(first.output)) << again.output;
}

// A windowed run in real time on a driver whose swap never waits (SDL's offscreen one):
// frames must not pile up faster than they are drawn. When they did, memory grew by
// the frame (a gigabyte in five seconds) and the run went on long after its game time.
TEST_F(Executable, AWindowedRunInRealTimeKeepsUpWithItsFrames) {
  constexpr double kGameSeconds = 4.0;
  const auto start = std::chrono::steady_clock::now();
  const Result r = RunGame({"--demo", "--seconds", "4"}, true);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(r.exit, 0) << r.output;
  rusage usage{};
  ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &usage), 0);
  const double peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  EXPECT_LT(peakMb, 500.0);
  // The memory bound is what catches the pile-up; the wall time only guards against a run
  // that goes on long after its game time, loosely, since a busy machine slows any run.
  EXPECT_LT(wall, kGameSeconds + 30.0);
}
