// Any bytes through the settings file's parser (the one Load uses): it accepts the file
// or says why not, and never crashes, hangs or trips a sanitizer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/store/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string why;
  if (!platform::SettingsStore::Parse(text, &why) && why.empty()) __builtin_trap();  // a refusal has a reason
  return 0;
}
