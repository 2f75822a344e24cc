#include "platform/app/Application.h"

#include <SDL.h>

#include <cctype>

#include "platform/core/World.h"

// SDL_OpenURL reports success even when no xdg-open can be started. Here the opener is
// started directly, so a desktop without one is reported, and left to run: the game never
// waits for it (it may keep a browser in the foreground until the browser closes).
#if defined(__unix__) && !defined(__ANDROID__)
#define DS_SPAWN_URL_OPENER 1
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

#ifndef DS_VERSION
#define DS_VERSION "0.0.0"
#endif

namespace platform {
namespace {

bool StartsWithIgnoringCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

#if DS_SPAWN_URL_OPENER
// Collects the openers that have ended, without waiting for the others.
void ReapOpeners(std::vector<int>& running) {
  std::erase_if(running, [](int pid) {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    return done == pid || done < 0;
  });
}

bool SpawnOpener(const std::string& url, std::vector<int>& running) {
  ReapOpeners(running);
  char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  running.push_back(pid);
  return true;
}
#endif

}  // namespace

Application::Application(World& world) : world_(world) {
#if DS_SPAWN_URL_OPENER
  opener_ = [this](const std::string& url) { return SpawnOpener(url, openers_); };
#else
  opener_ = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
#endif
}

Application::~Application() {
#if DS_SPAWN_URL_OPENER
  ReapOpeners(openers_);  // the rest outlive the game and are collected by the system
#endif
}

std::string Application::Version() const { return DS_VERSION; }

void Application::Quit() {
  if (!quitRequested_) world_.Logger().Info("Application: quit requested");
  quitRequested_ = true;
}

bool Application::IsOpenableUrl(std::string_view url) {
  size_t rest;
  if (StartsWithIgnoringCase(url, "https://")) rest = 8;
  else if (StartsWithIgnoringCase(url, "http://")) rest = 7;
  else return false;
  // No spaces, control bytes or characters a shell or a browser bar would give a meaning of their own.
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7f || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\' || c == '`') return false;
  const std::string_view tail = url.substr(rest);
  const std::string_view host = tail.substr(0, tail.find_first_of("/?#"));
  if (host.empty() || host.find('@') != std::string_view::npos) return false;
  const size_t colon = host.find(':');
  const std::string_view name = host.substr(0, colon);
  if (name.empty() || name.front() == '.' || name.front() == '-') return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
  if (colon != std::string_view::npos) {
    const std::string_view port = host.substr(colon + 1);
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool Application::OpenUrl(const std::string& url) {
  if (url.empty()) {
    world_.Logger().Warning("Application: refused to open an empty URL");
    return false;
  }
  if (!IsOpenableUrl(url)) {
    world_.Logger().Warning("Application: refused to open URL '" + url + "' (only http and https web addresses)");
    return false;
  }
  const bool ok = opener_ && opener_(url);
  if (!ok) world_.Logger().Warning("Application: could not open URL '" + url + "'");
  return ok;
}

void Application::SetFocus(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  world_.NotifyFocus(focused);
}

void Application::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: Quit(); break;
    case SDL_APP_WILLENTERBACKGROUND: SetFocus(false); break;
    case SDL_APP_DIDENTERFOREGROUND: SetFocus(true); break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetFocus(true);
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetFocus(false);
      break;
    default: break;
  }
}

}  // namespace platform
