/*
 * Tests the application service for its version, opening of web addresses, quit requests and focus
 * changes. Most tests use a fixture whose opener records addresses, so no browser starts, and they
 * read results from that record, the log or a listening component. One test leaves the default
 * opener in place and runs it against a small shell script found through PATH. SDL events are
 * built by hand and passed straight to HandleEvent, so no window is needed.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/app/Application.h"
#include "platform/core/TestWorld.h"

using namespace platform;

namespace {

// Keeps the notifications in order, so a test can see repeated or missing ones as well as the
// final state.
struct FocusLog : Component {
  std::vector<bool> heard;
  void OnFocusChanged(bool focused) override { heard.push_back(focused); }
};

struct App : ::testing::Test {
  TestWorld tw;
  // Taken from the world above, so tw must stay declared first.
  Application& app = tw.world.Service<Application>();
  std::vector<std::string> opened;
  void SetUp() override {
    app.SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
};

// PATH set for one test, put back after it.
struct PathGuard {
  std::string old;
  // The environment belongs to the whole process, so the change lasts only as long as this
  // object's scope.
  explicit PathGuard(const std::string& path) {
    if (const char* p = std::getenv("PATH")) old = p;
    ::setenv("PATH", path.c_str(), 1);
  }
  ~PathGuard() { ::setenv("PATH", old.c_str(), 1); }
};

// A file that does not exist yet reads as an empty string, which lets a caller poll for it.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  return e;
}

}  // namespace

TEST_F(App, VersionIsTheProjects) {
  EXPECT_EQ(app.Version(), DS_VERSION);
  EXPECT_FALSE(app.Version().empty());
}

TEST_F(App, OpensOnlyWebAddresses) {
  struct Case {
    const char* url;
    bool opens;
  };
  // The scheme is matched without regard to case and must be http or https. A host is required,
  // and the rows also refuse user names before the host, a port that is not a number, a host
  // starting with a dash, and spaces, quotes or newlines.
  const Case cases[] = {
      {"https://example.com", true},
      {"http://example.com/games/dungeon?ref=menu#top", true},
      {"HTTPS://Example.COM:8443/path", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"JavaScript://example.com/%0Aalert(1)", false},
      {"ftp://example.com/file", false},
      {"mailto:someone@example.com", false},
      {"example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"http://user@evil.example/", false},
      {"https://exa mple.com", false},
      {"https://example.com/\"; rm -rf ~", false},
      {"https://example.com:port/", false},
      {"https://example.com\n", false},
      {"https://-bad.example/", false},
  };
  for (const auto& c : cases) {
    opened.clear();
    EXPECT_EQ(app.OpenUrl(c.url), c.opens) << c.url;
    // The return value alone is not enough: a refused address must also never have reached the
    // opener. Clearing the list per row makes this count belong to one address.
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
  }
  EXPECT_EQ(tw.LinesWith("refused to open URL 'file:///etc/passwd'").size(), 1u);
  EXPECT_EQ(tw.LinesWith("refused to open URL 'javascript:alert(1)'").size(), 1u);
  EXPECT_FALSE(app.OpenUrl(""));
  EXPECT_TRUE(tw.HasLine("Application: refused to open an empty URL"));
}

TEST_F(App, OpenerFailureIsReported) {
  app.SetUrlOpener([](const std::string&) { return false; });
  EXPECT_FALSE(app.OpenUrl("https://example.com"));
  EXPECT_TRUE(tw.HasLine("Application: could not open URL 'https://example.com'"));
}

// The desktop's opener is a stand-in that holds on until the test lets it go, as one that
// keeps the browser in the foreground would.
TEST(AppDefaultOpener, HandsTheAddressOverAndReturnsWithoutWaitingForTheOpener) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running side by side out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("ds-opener-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "bin");
  fs::create_directories(dir / "empty");
  const fs::path stub = dir / "bin" / "xdg-open";
  // The script waits for the "release" file, then writes its first argument to "opened". The wait
  // ends after 200 rounds of 0.05 s, about ten seconds, so the script does not linger if the test
  // stops early.
  std::ofstream(stub) << "#!/bin/sh\n"
                         "i=0\n"
                         "while [ ! -e '" << (dir / "release").string() << "' ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n"
                         "printf '%s' \"$1\" > '" << (dir / "opened").string() << "'\n";
  fs::permissions(stub, fs::perms::owner_all);
  const std::string url = "https://example.org/news?from=menu";
  // Copied into a string because changing PATH may invalidate the pointer that getenv returned.
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
  {
    TestWorld tw;
    auto& app = tw.world.Service<Application>();
    {
      // The stub's directory comes first so that it is found before an installed opener. The rest
      // of PATH stays, as the script needs sleep.
      PathGuard path((dir / "bin").string() + ":" + oldPath);
      EXPECT_TRUE(app.OpenUrl(url));
    }
    // The script cannot have written this file yet, because "release" is created on the next line.
    EXPECT_FALSE(fs::exists(dir / "opened")) << "OpenUrl waited for the opener to finish";
    std::ofstream(dir / "release") << "go";
    // Compares the content and not just the file's existence, since the file can be seen before
    // its text is written. Gives up after about ten seconds.
    for (int i = 0; i < 200 && ReadAll(dir / "opened") != url; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(ReadAll(dir / "opened"), url) << "the opener got the address as one argument";

    // A desktop without an opener: the failure is reported.
    PathGuard path((dir / "empty").string());
    EXPECT_FALSE(app.OpenUrl(url));
    EXPECT_TRUE(tw.HasLine("Application: could not open URL '" + url + "'"));
  }
  std::error_code ec;
  // The error_code form does not throw if the directory cannot be removed.
  fs::remove_all(dir, ec);
}

TEST_F(App, QuitIsRequestedOnceFromCodeOrFromSdl) {
  EXPECT_FALSE(app.QuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  app.HandleEvent(quit);
  EXPECT_TRUE(app.QuitRequested());
  // The SDL event has already set the request, so this second one must add no log line.
  app.Quit();
  EXPECT_EQ(tw.CountLines("Application: quit requested"), 1);
}

TEST_F(App, FocusChangesReachActiveComponentsOnlyWhenTheyChange) {
  auto& listener = tw.world.CreateEntity("a").Add<FocusLog>();
  auto& asleep = tw.world.CreateEntity("b").Add<FocusLog>();
  asleep.entity().SetActive(false);
  tw.RunFrame();
  EXPECT_TRUE(app.Focused());
  app.SetFocus(true);  // no change: nobody is told
  app.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  app.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_FALSE(app.Focused());
  app.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  app.HandleEvent(background);
  // Focus starts as true. The first loss gives false, the repeated loss nothing, the gain true,
  // and going to the background false again.
  EXPECT_EQ(listener.heard, (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(asleep.heard.empty());
}
