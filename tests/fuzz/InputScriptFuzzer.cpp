// Any bytes through the input-script parser: it either gives a script or says why not,
// and never crashes, hangs or trips a sanitizer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto script = platform::InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (!script && error.empty()) __builtin_trap();  // a refusal always has a reason
  return 0;
}
