#pragma once
// Plain text log lines: to stderr (unless muted) and to every attached sink.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log {
 public:
  enum class Level { Info, Warning, Error };
  using Sink = std::function<void(Level, const std::string&)>;

  void Info(std::string_view line) { Write(Level::Info, line); }
  void Warning(std::string_view line) { Write(Level::Warning, line); }
  void Error(std::string_view line) { Write(Level::Error, line); }
  void Write(Level level, std::string_view line);

  int AddSink(Sink sink);
  void RemoveSink(int id);
  void SetEcho(bool toStderr) { echo_ = toStderr; }

 private:
  struct Entry {
    int id;
    Sink sink;
  };
  std::vector<Entry> sinks_;
  int nextId_ = 1;
  bool echo_ = true;
};

}  // namespace platform
