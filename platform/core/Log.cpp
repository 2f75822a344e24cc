#include "platform/core/Log.h"

#include <cstdio>

namespace platform {

void Log::Write(Level level, std::string_view line) {
  const std::string text(line);
  if (echo_) {
    const char* prefix = level == Level::Warning ? "warning: " : level == Level::Error ? "error: " : "";
    std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
  }
  // A sink may detach itself while being told; walk a copy.
  const auto sinks = sinks_;
  for (const auto& e : sinks) e.sink(level, text);
}

int Log::AddSink(Sink sink) {
  sinks_.push_back({nextId_, std::move(sink)});
  return nextId_++;
}

void Log::RemoveSink(int id) {
  std::erase_if(sinks_, [id](const Entry& e) { return e.id == id; });
}

}  // namespace platform
