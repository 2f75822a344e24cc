#pragma once
// The message line counts and types text in 16-bit code units; the labels hold UTF-8.
#include <string>
#include <string_view>

namespace game {

std::u16string ToUtf16(std::string_view utf8);
// A lone surrogate (half of a pair typed so far) is left out.
std::string ToUtf8(std::u16string_view utf16);

}  // namespace game
