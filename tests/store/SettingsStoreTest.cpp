/*
 * Runs a settings store against real files in a fresh temporary folder and checks what survives a
 * reopen, a damaged file, a failed write or a failed read. The fixture points DS_SETTINGS_DIR at
 * that folder, so a store finds settings.json there even before Open names a path. Values are
 * mostly written through one store and read back through a second one, which shows that they went
 * through the disk and not just through memory. Besides the getters, the tests compare the names
 * and bytes in the folder and the lines logged in the TestWorld.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/core/TestWorld.h"
#include "platform/store/SettingsStore.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id and test name together keep tests that run at the same time out of each other's
    // folder.
    dir = fs::temp_directory_path() / ("ds-store-" + std::to_string(::getpid()) + "-" + info->name());
    // Files left by an earlier run with the same process id would upset the exact listings that
    // FilesInDir is compared with.
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = (dir / "settings.json").string();
    ::setenv("DS_SETTINGS_DIR", dir.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("DS_SETTINGS_DIR");
    // With an error code, a failed cleanup does not throw out of TearDown.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Binary mode keeps the bytes as they are on disk. A path that cannot be opened reads as an
  // empty string, not as an error.
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Replaces the whole file. The stream closes on return, so a store opened next sees all of the
  // text.
  static void Write(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
  }
  // Sorted because directory iteration has no fixed order. It does not descend: a folder counts as
  // one name, whatever it holds.
  std::vector<std::string> FilesInDir() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir;
  std::string file;
};

}  // namespace

TEST_F(SettingsStoreTest, ValuesSurviveAReopenAndTheDefaultFolderFollowsTheEnvironment) {
  {
    TestWorld tw;
    auto& store = tw.world.Service<SettingsStore>();
    EXPECT_EQ(store.Path(), file);
    EXPECT_FALSE(store.HasKey("Volume")) << "a missing file is an empty store";
    EXPECT_EQ(store.GetFloat("Volume", 0.8f), 0.8f);
    store.SetFloat("Volume", 0.1f);
    store.SetInt("Quality", 3);
    // The smallest int, written as a subtraction because 2147483648 does not fit an int before the
    // minus sign applies.
    store.SetInt("Negative", -2147483647 - 1);
    store.SetFloat("Tiny", 1e-30f);
    store.SetInt("Quality", 4);  // overwrite
    EXPECT_TRUE(tw.lines.empty());
  }
  TestWorld tw;
  // No Open here: the path comes from the environment again, this time for a store built directly
  // instead of through Service.
  SettingsStore store(tw.world);
  EXPECT_TRUE(store.HasKey("Volume"));
  // 0.1f has no exact binary form, so plain equality holds only if the file keeps enough digits.
  EXPECT_EQ(store.GetFloat("Volume"), 0.1f) << "floats come back bit for bit";
  EXPECT_EQ(store.GetInt("Quality"), 4);
  EXPECT_EQ(store.GetInt("Negative"), -2147483647 - 1);
  EXPECT_EQ(store.GetFloat("Tiny"), 1e-30f);
  EXPECT_EQ(FilesInDir(), std::vector<std::string>{"settings.json"}) << "no temporary file left behind";
  EXPECT_TRUE(tw.lines.empty());
}

// Ints and floats share one set of keys. Reading a key as the other kind gives the caller's
// default instead of a converted number, and setting it as the other kind replaces the old value.
TEST_F(SettingsStoreTest, AKeyHoldsOneKindOfValue) {
  TestWorld tw;
  SettingsStore store(tw.world);
  store.Open(file);
  store.SetInt("Sensitivity", 5);
  EXPECT_TRUE(store.HasKey("Sensitivity"));
  EXPECT_EQ(store.GetFloat("Sensitivity", -1.f), -1.f);
  store.SetFloat("Sensitivity", 2.5f);  // replaces the int
  EXPECT_EQ(store.GetInt("Sensitivity", -1), -1);
  EXPECT_EQ(store.GetFloat("Sensitivity"), 2.5f);
  store.DeleteKey("Sensitivity");
  EXPECT_FALSE(store.HasKey("Sensitivity"));
  SettingsStore again(tw.world);
  again.Open(file);
  EXPECT_FALSE(again.HasKey("Sensitivity"));
  // NaN is refused: no key appears, and the refusal accounts for the only line logged in this
  // test.
  store.SetFloat("Bad", std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(store.HasKey("Bad"));
  EXPECT_EQ(tw.lines.size(), 1u);
}

TEST_F(SettingsStoreTest, KeysAreDataWhateverBytesTheyHold) {
  // The keys with a NUL inside pass their length (3 + 1 + 6 = 10 for the first), since building a
  // string from a bare literal would stop at the NUL.
  const std::vector<std::string> keys = {
      "plain",
      "with space",
      "quote\" and back\\slash",
      "../../escape",
      "a/b/c",
      "/absolute",
      "new\nline\ttab",
      "unicode \xc3\xbc \xe6\xbc\xa2",
      "not utf8 \xff\xfe\xc3",
      std::string("nul\0inside", 10),
      std::string("\0leading nul", 12),
      "",
  };
  {
    TestWorld tw;
    SettingsStore store(tw.world);
    store.Open(file);
    // Each key gets its own number, 104 for "a/b/c" for example, so two keys that ran together in
    // the file would show as a wrong value.
    for (size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<int>(i) + 100);
    EXPECT_TRUE(tw.lines.empty());
  }
  TestWorld tw;
  SettingsStore store(tw.world);
  store.Open(file);
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_TRUE(store.HasKey(keys[i])) << i;
    EXPECT_EQ(store.GetInt(keys[i]), static_cast<int>(i) + 100) << i;
  }
  EXPECT_FALSE(store.HasKey("nul")) << "a NUL inside a key does not cut it short";
  // Slashes in a key must not turn into folders or further files.
  EXPECT_EQ(FilesInDir(), std::vector<std::string>{"settings.json"});
  EXPECT_FALSE(fs::exists(dir.parent_path() / "escape"));
  EXPECT_TRUE(tw.lines.empty());
}

TEST_F(SettingsStoreTest, DamagedOrForeignFileReadsEmptyIsKeptAsideAndIsReplacedByTheNextSet) {
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"truncated", R"({"format":"dungeon-shooter-settings","version":1,"ints":{"Quality":)"},
      {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0binary", 16)},
      {"empty", ""},
      {"foreign json", R"({"window":{"width":800}})"},
      {"json array", "[1,2,3]"},
      {"wrong value kind", R"({"format":"dungeon-shooter-settings","version":1,"ints":{"Quality":"high"}})"},
      {"int out of range", R"({"format":"dungeon-shooter-settings","version":1,"ints":{"Quality":99999999999}})"},
      {"newer version", R"({"format":"dungeon-shooter-settings","version":99,"ints":{}})"},
  };
  for (const auto& k : cases) {
    // A .bad file left from the previous case would make the store pick another backup name, and
    // the check on .bad would then look at the wrong text.
    fs::remove_all(dir);
    fs::create_directories(dir);
    Write(file, k.text);
    TestWorld tw;
    SettingsStore store(tw.world);
    store.Open(file);
    EXPECT_FALSE(store.HasKey("Quality")) << k.what;
    EXPECT_EQ(store.GetInt("Quality", 7), 7) << k.what;
    EXPECT_EQ(tw.LinesWith("settings").size(), 1u) << k.what;
    EXPECT_EQ(Read(file + ".bad"), k.text) << k.what << ": the old file is kept as a backup";
    // The damaged file is moved, not copied, so the name is free until the next set.
    EXPECT_FALSE(fs::exists(file)) << k.what;

    store.SetInt("Quality", 2);
    // A separate world keeps the second store's log lines apart from the first one's.
    TestWorld tw2;
    SettingsStore reread(tw2.world);
    reread.Open(file);
    EXPECT_EQ(reread.GetInt("Quality"), 2) << k.what << ": the next set writes a good file";
    EXPECT_TRUE(tw2.lines.empty()) << k.what;
    EXPECT_EQ(tw.lines.size(), 1u) << k.what;
  }
}

TEST_F(SettingsStoreTest, FailedWriteIsLoggedAndLeavesThePreviousFileIntact) {
  // Tests run as root, where permissions do not stop a write; block it structurally.
  {
    TestWorld tw;
    SettingsStore store(tw.world);
    store.Open(file);
    store.SetInt("Quality", 1);
    store.SetFloat("Volume", 0.5f);
    // Holds Quality 1 and Volume 0.5, the state that both failed sets below must leave on disk.
    const std::string before = Read(file);
    fs::create_directory(file + ".tmp");  // the temporary file cannot be created
    store.SetInt("Quality", 2);
    store.SetFloat("Volume", 0.25f);
    EXPECT_FALSE(store.LastWriteSucceeded());
    EXPECT_EQ(store.GetInt("Quality"), 2) << "the value still holds for this session";
    EXPECT_EQ(Read(file), before);
    EXPECT_EQ(tw.LinesWith("could not write").size(), 1u) << "one line for a run of failures";

    fs::remove(file + ".tmp");
    store.SetInt("Quality", 3);
    EXPECT_TRUE(store.LastWriteSucceeded());
    SettingsStore reread(tw.world);
    reread.Open(file);
    EXPECT_EQ(reread.GetInt("Quality"), 3);
    // Only Quality was set after the block was lifted. Volume arrives too because a write saves
    // all current values, not just the changed one.
    EXPECT_EQ(reread.GetFloat("Volume"), 0.25f) << "the values set while failing reach the disk later";
  }
  {
    // The folder is a regular file: it can be neither used nor made.
    Write(dir / "blocker", "x");
    TestWorld tw;
    SettingsStore store(tw.world);
    store.Open((dir / "blocker" / "settings.json").string());
    store.SetInt("Quality", 1);
    EXPECT_FALSE(store.LastWriteSucceeded());
    EXPECT_EQ(tw.LinesWith("could not write").size(), 1u);
    EXPECT_EQ(Read(dir / "blocker"), "x");
  }
}

// Unlike a damaged file, an unreadable one is neither moved aside nor replaced, since its content
// is unknown. Changes stay in memory until a new Open.
TEST_F(SettingsStoreTest, UnreadableFileIsKeptWhereItIsAndNothingIsWrittenOverItThisRun) {
  // Root reads through permissions, so the cases that also run in CI block reading by
  // other means: a folder in the file's place, and a link to a file whose read fails.
  struct Case {
    const char* what;
    std::function<bool()> make;  // false: not possible here
    std::function<void()> check;  // the file is as it was
  } cases[] = {
      {"a folder in its place",
       [&] {
         fs::create_directory(file);
         Write(fs::path(file) / "inside", "mine");
         return true;
       },
       [&] {
         EXPECT_TRUE(fs::is_directory(file));
         EXPECT_EQ(Read(fs::path(file) / "inside"), "mine");
       }},
      {"an I/O error on read",
       [&] {
         // Reading a process's memory at offset 0 fails with EIO, even for root.
         fs::create_symlink("/proc/self/mem", file);
         return true;
       },
       [&] {
         EXPECT_TRUE(fs::is_symlink(file));
         // read_symlink throws on anything that is not a link, so the guard lets a failed
         // expectation above stay an ordinary failure.
         if (fs::is_symlink(file)) {
           EXPECT_EQ(fs::read_symlink(file), "/proc/self/mem");
         }
       }},
      {"no permission",
       [&] {
         if (::geteuid() == 0) return false;
         Write(file, R"({"format":"dungeon-shooter-settings","version":1,"ints":{"Quality":5}})");
         fs::permissions(file, fs::perms::none);
         return true;
       },
       [&] {
         // Reading rights must come back first, or Read would return an empty string.
         fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
         EXPECT_EQ(Read(file), R"({"format":"dungeon-shooter-settings","version":1,"ints":{"Quality":5}})");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (!c.make()) {
      std::printf("skipped case '%s': not possible as root\n", c.what);
      continue;
    }
    TestWorld tw;
    SettingsStore store(tw.world);  // reads `file`: DS_SETTINGS_DIR points at its folder
    EXPECT_FALSE(store.HasKey("Quality"));
    store.SetInt("Quality", 2);
    store.SetFloat("Volume", 0.5f);
    store.DeleteKey("Volume");
    store.SetInt("Quality", 3);
    EXPECT_EQ(store.GetInt("Quality"), 3) << "values still hold for this session";
    EXPECT_FALSE(store.LastWriteSucceeded());
    // An ASSERT, because the next line indexes the first log line. The four changes above add none
    // of their own.
    ASSERT_EQ(tw.LinesWith("settings").size(), 1u) << "one line for the whole run";
    EXPECT_NE(tw.lines[0].find("cannot read"), std::string::npos) << tw.lines[0];
    c.check();
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"settings.json"}) << "no .bad, no temporary file";

    // Once the file is readable again, a new Open writes as usual.
    fs::remove_all(file);
    store.Open(file);
    store.SetInt("Quality", 4);
    EXPECT_TRUE(store.LastWriteSucceeded());
    SettingsStore reread(tw.world);
    reread.Open(file);
    EXPECT_EQ(reread.GetInt("Quality"), 4);
  }
}

TEST_F(SettingsStoreTest, EachDamagedCopyIsKeptUnderItsOwnName) {
  // Something else already holds the first name; it is not ours to remove.
  fs::create_directory(file + ".bad");
  Write(fs::path(file + ".bad") / "inside", "mine");
  // The third text is valid JSON but lacks the format field, so it counts as damaged as well.
  const std::string texts[] = {"first damage", "second damage", "{\"third\":1}"};
  for (const std::string& text : texts) {
    Write(file, text);
    TestWorld tw;
    SettingsStore store(tw.world);
    store.Open(file);
    EXPECT_EQ(tw.LinesWith("damaged").size(), 1u) << text;
    store.SetInt("Quality", 1);  // the replacement, damaged again on the next round
    EXPECT_TRUE(store.LastWriteSucceeded()) << text;
  }
  EXPECT_EQ(Read(fs::path(file + ".bad") / "inside"), "mine");
  // The store takes the first free name. With .bad occupied, round one moves its file to .bad.1,
  // round two to .bad.2 and round three to .bad.3, and no earlier copy is overwritten.
  EXPECT_EQ(Read(file + ".bad.1"), texts[0]);
  EXPECT_EQ(Read(file + ".bad.2"), texts[1]);
  EXPECT_EQ(Read(file + ".bad.3"), texts[2]);
  EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"settings.json", "settings.json.bad", "settings.json.bad.1",
                                                    "settings.json.bad.2", "settings.json.bad.3"}));
}

TEST_F(SettingsStoreTest, StoredVersionIsComparedWithoutWrapping) {
  struct Case {
    // Kept as text so that numbers beyond int64 reach the parser digit for digit.
    const char* version;
    bool newer;
  } cases[] = {
      {"1", false},
      {"0", false},
      {"-3", false},
      {"-9223372036854775808", false},
      {"2", true},
      {"9223372036854775807", true},
      {"9223372036854775808", true},   // 2^63: wraps to the most negative int64
      {"18446744073709551615", true},  // 2^64 - 1: wraps to -1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string text =
        std::string(R"({"format":"dungeon-shooter-settings","version":)") + c.version + R"(,"ints":{"Quality":5}})";
    Write(file, text);
    TestWorld tw;
    SettingsStore store(tw.world);
    store.Open(file);
    // Only versions above 1 are refused; zero and negative ones load like version 1.
    EXPECT_EQ(store.HasKey("Quality"), !c.newer);
    EXPECT_EQ(tw.LinesWith("written by a newer version").size(), c.newer ? 1u : 0u);
    EXPECT_EQ(fs::exists(file + ".bad"), c.newer);
    std::string why;
    // Parse judges the same text without touching a file, and leaves the reason empty when it
    // accepts.
    EXPECT_EQ(SettingsStore::Parse(text, &why), !c.newer);
    EXPECT_EQ(why, c.newer ? "written by a newer version" : "");
  }
}
