#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
    dir = fs::temp_directory_path() / ("ds-store-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = (dir / "settings.json").string();
    ::setenv("DS_SETTINGS_DIR", dir.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("DS_SETTINGS_DIR");
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Write(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
  }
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
    store.SetInt("Negative", -2147483647 - 1);
    store.SetFloat("Tiny", 1e-30f);
    store.SetInt("Quality", 4);  // overwrite
    EXPECT_TRUE(tw.lines.empty());
  }
  TestWorld tw;
  SettingsStore store(tw.world);
  EXPECT_TRUE(store.HasKey("Volume"));
  EXPECT_EQ(store.GetFloat("Volume"), 0.1f) << "floats come back bit for bit";
  EXPECT_EQ(store.GetInt("Quality"), 4);
  EXPECT_EQ(store.GetInt("Negative"), -2147483647 - 1);
  EXPECT_EQ(store.GetFloat("Tiny"), 1e-30f);
  EXPECT_EQ(FilesInDir(), std::vector<std::string>{"settings.json"}) << "no temporary file left behind";
  EXPECT_TRUE(tw.lines.empty());
}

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
  store.SetFloat("Bad", std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(store.HasKey("Bad"));
  EXPECT_EQ(tw.lines.size(), 1u);
}

TEST_F(SettingsStoreTest, KeysAreDataWhateverBytesTheyHold) {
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
    EXPECT_FALSE(fs::exists(file)) << k.what;

    store.SetInt("Quality", 2);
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
