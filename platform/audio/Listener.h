#pragma once
// The ear. Any entity may carry one; the most recently enabled active one hears, and with
// none enabled nothing is heard.
#include <cstdint>

#include "platform/core/Component.h"

namespace platform {

class Listener : public Component {
 public:
  void OnEnable() override;
  // Order of the last enable across all listeners; higher is more recent.
  uint64_t EnabledStamp() const { return stamp_; }

 private:
  uint64_t stamp_ = 0;
};

}  // namespace platform
