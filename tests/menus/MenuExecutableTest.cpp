// The real executable from its main menu: start opens a level, quit ends the run, the
// settings outlast a run, and a damaged or unusable settings file never stops the game.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/World.h"
#include "platform/store/SettingsStore.h"
#include "tests/common/GameRun.h"

namespace fs = std::filesystem;

namespace {

// Exit code and combined log of one finished run; the tests judge the game by these alone, since
// it runs in another process.
struct Result {
  int exit = -1;
  std::string output;  // stdout and stderr
  bool Has(const std::string& part) const { return output.find(part) != std::string::npos; }
  // Gives -1 when the closing line is missing, as in a run that died early.
  int Frames() const {
    std::smatch m;
    return std::regex_search(output, m, std::regex("finished after ([0-9]+) frames")) ? std::stoi(m[1]) : -1;
  }
  // Takes the first such line up to its line break, so it shows what was applied at start-up even
  // if a later change logs another. Empty when there is none.
  std::string Applied() const {
    std::smatch m;
    return std::regex_search(output, m, std::regex("Settings applied: [^\n]*")) ? m[0].str() : std::string();
  }
};

// A hung run is cut off and fails.
Result RunGame(const std::string& settingsDir, const std::vector<std::string>& args, bool gl = false) {
  // The settings folder goes in through the environment, quoted for the shell, so a run never
  // reads or changes the settings of whoever runs the tests.
  std::string env = "DS_AUDIO=null DS_SETTINGS_DIR=" + gamerun::ShellQuoted(settingsDir);
  if (gl) env += " " DS_GL_ENV;
  gamerun::Output out = gamerun::Run(DS_GAME_EXE, env, args, 120);
  return Result{out.exit, std::move(out.text)};
}

struct MenuExecutable : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id and test name together keep tests that run side by side out of each other's
    // folders. Anything left under the same name is removed first.
    dir = fs::temp_directory_path() / ("ds-menu-exe-" + std::to_string(getpid()) + "-" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    // One case takes away write permission, and a folder without it cannot be emptied. Rights are
    // given back from the top down: the iterator enters a subfolder only after the loop body has
    // opened it up. The error codes keep a failed clean-up from throwing.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    for (const auto& e : fs::recursive_directory_iterator(dir, ec))
      fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }
  std::string Write(const std::string& name, const std::string& text) {
    // Binary mode keeps the bytes exactly as given. The temporary stream closes at the end of this
    // statement, so the file is complete before its path is returned.
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  }
  // A settings file as the game writes it, in `folder`.
  static void Store(const fs::path& folder, float mouse, int music) {
    fs::create_directories(folder);
    platform::World w(platform::WorldOptions{0, false});
    // Goes through the game's own store, so the format is right by construction.
    // ControllerSensitivity and SfxState are left out and should come back as their defaults, 36
    // and 1.
    auto& store = w.Service<platform::SettingsStore>();
    store.Open((folder / platform::SettingsStore::kFileName).string());
    store.SetFloat("MouseSensitivity", mouse);
    store.SetInt("MusicState", music);
  }
};

// Enter presses the selected start button; the level comes a second later, its player
// scene a second after that.
constexpr const char* kStartScript = "at 0.5 key Enter\n";

}  // namespace

TEST_F(MenuExecutable, StartOpensALevelAndQuitEndsTheRun) {
  const std::string start = Write("start.script", kStartScript);
  // Enter at 0.5 s, the level at about 1.5 s and the player scene at about 2.5 s leave a second to
  // spare before 3.5 s.
  Result r = RunGame((dir / "settings").string(), {"--headless", "--seconds", "3.5", "--input-script", start});
  ASSERT_EQ(r.exit, 0) << r.output;
  EXPECT_TRUE(r.Has("Loaded Scene: 2")) << r.output;
  EXPECT_TRUE(r.Has("Loaded PlayerScene")) << r.output;
  // The settings folder starts out without a file, so these are the defaults.
  EXPECT_EQ(r.Applied(), "Settings applied: MouseSensitivity 30 ControllerSensitivity 36 MusicState 1 SfxState 1");

  // Down to Quit, then Enter: the run ends a second later, long before its 10 s.
  const std::string quit = Write("quit.script", "at 0.5 key Down\nat 0.7 key Enter\n");
  r = RunGame((dir / "settings").string(), {"--headless", "--seconds", "10", "--input-script", quit});
  ASSERT_EQ(r.exit, 0) << r.output;
  EXPECT_TRUE(r.Has("Application: quit requested")) << r.output;
  EXPECT_FALSE(r.Has("Loaded Scene")) << r.output;
  // Enter at 0.7 s plus the one-second wait is 1.7 s, or 102 frames at 60 a second, give or take
  // 3.
  EXPECT_NEAR(r.Frames(), 60 * 1.7, 3) << r.output;
}

TEST_F(MenuExecutable, ADamagedOrUnusableSettingsFileNeverStopsTheGame) {
  struct Case {
    const char* name;
    std::function<std::string(MenuExecutable&)> prepare;  // gives the settings folder
    const char* applied;
    const char* logged;  // part of the log, or null
  };
  // The cases keep bare pointers into these two strings, so both must outlive the table.
  const std::string defaults = "Settings applied: MouseSensitivity 30 ControllerSensitivity 36 MusicState 1 SfxState 1";
  const std::string stored = "Settings applied: MouseSensitivity 55 ControllerSensitivity 36 MusicState 0 SfxState 1";
  const Case cases[] = {
      {"damaged", [](MenuExecutable& t) {
         // The text breaks off inside a key, as a write that was interrupted would leave it.
         t.Write("settings.json", "{\"format\": \"dungeon-shooter-settings\", \"version\": 1, \"values\": {\"Mouse");
         return t.dir.string();
       }, defaults.c_str(), "is damaged"},
      {"not text at all", [](MenuExecutable& t) {
         // The length is spelled out because the first byte is zero: built from the pointer alone,
         // the string would be empty. Three raw bytes, a space and seven letters make 11.
         t.Write("settings.json", std::string("\x00\xff\xfe garbage", 11));
         return t.dir.string();
       }, defaults.c_str(), "is damaged"},
      {"a folder where the file should be", [](MenuExecutable& t) {
         fs::create_directories(t.dir / "settings.json");
         return t.dir.string();
       }, defaults.c_str(), "cannot read"},
      {"the settings folder is a file", [](MenuExecutable& t) { return t.Write("plain", "x"); }, defaults.c_str(), nullptr},
      {"read-only file and folder", [](MenuExecutable& t) {
         // The file has to be written before the rights are taken away. Its values, 55 and 0,
         // differ from the defaults, which proves that a read-only file is still read.
         Store(t.dir / "ro", 55.f, 0);
         fs::permissions(t.dir / "ro" / "settings.json", fs::perms::owner_read);
         // The execute right stays, because without it nothing inside the folder could be opened.
         fs::permissions(t.dir / "ro", fs::perms::owner_read | fs::perms::owner_exec);
         return (t.dir / "ro").string();
       }, stored.c_str(), nullptr},
  };
  const std::string script = Write("start.script", kStartScript);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = c.prepare(*this);
    const Result r = RunGame(folder, {"--headless", "--seconds", "3.5", "--input-script", script});
    EXPECT_EQ(r.exit, 0) << r.output;
    // Reaching the player scene shows that the game got past its menu into a level, not merely
    // that it started.
    EXPECT_TRUE(r.Has("Loaded PlayerScene")) << r.output;
    EXPECT_EQ(r.Applied(), c.applied) << r.output;
    if (c.logged) {
      EXPECT_TRUE(r.Has(c.logged)) << r.output;
    }
    EXPECT_TRUE(r.Has("finished after")) << r.output;
  }
}

TEST_F(MenuExecutable, OptionsChangedThroughThePanelHoldAtTheNextStart) {
  const std::string settings = (dir / "settings").string();
  const std::string change = DS_MENU_SCRIPT_DIR "/options_change.script";
  // Scene 2 is opened directly, so the script begins in a level without going through the main
  // menu.
  Result r = RunGame(settings, {"--headless", "--scene", "2", "--seconds", "15", "--input-script", change});
  ASSERT_EQ(r.exit, 0) << r.output;
  EXPECT_EQ(r.Applied(), "Settings applied: MouseSensitivity 30 ControllerSensitivity 36 MusicState 1 SfxState 1");
  EXPECT_TRUE(r.Has("Application: quit requested")) << r.output;
  EXPECT_LT(r.Frames(), 60 * 10) << "the quit button ended the run";

  // Same folder but no script, so the changed values can only come from what the first run stored.
  r = RunGame(settings, {"--headless", "--scene", "2", "--seconds", "2"});
  ASSERT_EQ(r.exit, 0) << r.output;
  EXPECT_EQ(r.Applied(), "Settings applied: MouseSensitivity 28.75 ControllerSensitivity 64.5 MusicState 0 SfxState 0")
      << r.output;
}

TEST_F(MenuExecutable, FromTheMenuIntoALevelThenPauseBackToTheMenuAndQuit) {
  const std::string script = DS_MENU_SCRIPT_DIR "/menu_pause_menu_quit.script";
  const Result r = RunGame((dir / "settings").string(), {"--headless", "--seconds", "15", "--input-script", script});
  ASSERT_EQ(r.exit, 0) << r.output;
  const size_t level = r.output.find("Loaded Scene: 2");
  const size_t back = r.output.find("Loading Scene: 0");
  const size_t quit = r.output.find("Application: quit requested");
  // A missing text gives npos, the largest size_t, which would pass as "later" in the comparisons
  // below; so each text must be found first.
  ASSERT_NE(level, std::string::npos) << r.output;
  ASSERT_NE(back, std::string::npos) << r.output;
  ASSERT_NE(quit, std::string::npos) << r.output;
  EXPECT_LT(level, back);
  EXPECT_LT(back, quit);
  // The script's quit takes effect at about 7.8 s: 468 frames at 60 a second, well short of the 15
  // s limit.
  EXPECT_NEAR(r.Frames(), 60 * 7.8, 4) << r.output;
}
