#pragma once
// The game's executable run as a script would run it, its stdout and stderr captured.
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace gamerun {

inline std::string ShellQuoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

struct Output {
  int exit = -1;
  std::string text;  // stdout and stderr
};

// `env` is put before the executable as it stands (VAR=value words, quoted by the caller).
// A run that hangs is cut off after `timeoutSeconds` and fails.
inline Output Run(const std::string& exe, const std::string& env, const std::vector<std::string>& args,
                  int timeoutSeconds) {
  std::string cmd = "timeout -k 5 " + std::to_string(timeoutSeconds) + " env";
  if (!env.empty()) cmd += " " + env;
  cmd += " " + ShellQuoted(exe);
  for (const auto& a : args) cmd += " " + ShellQuoted(a);
  cmd += " 2>&1 </dev/null";
  Output out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, p)) out.text.append(buffer, n);
  const int status = pclose(p);
  out.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

}  // namespace gamerun
