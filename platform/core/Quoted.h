#pragma once
// A piece of untrusted text (a flag, a script word, a path) for a message: at most
// maxBytes of it in single quotes, control and non-ASCII bytes, quotes and backslashes
// written as \xNN, and "..." after the closing quote when it was cut. Whatever was typed
// or read, the message stays one short printable line.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

inline constexpr size_t kQuotedBytes = 32;
// Paths are quoted longer: cut short they name nothing.
inline constexpr size_t kQuotedPathBytes = 256;

inline std::string Quoted(std::string_view text, size_t maxBytes = kQuotedBytes) {
  constexpr char kHex[] = "0123456789abcdef";
  const size_t n = text.size() < maxBytes ? text.size() : maxBytes;
  std::string out = "'";
  for (size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c >= 0x7f || c == '\'' || c == '\\') {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '\'';
  if (n < text.size()) out += "...";
  return out;
}

}  // namespace platform
