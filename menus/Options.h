#pragma once
// The options. For now only the two process-wide sound switches that every sound-making
// component reads; the stored settings and the panel's controls come with the options work.
#include "platform/core/Component.h"

namespace game {
using namespace platform;

class Options : public Component {
 public:
  static inline bool MusicOn = true;
  static inline bool SfxOn = true;
};

}  // namespace game
