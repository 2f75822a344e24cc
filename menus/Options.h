#pragma once
// The options: the two process-wide sound switches that every sound-making component reads.
#include "platform/core/Component.h"

namespace game {

// Not built yet: the stored settings and the options panel's controls.
class Options : public platform::Component {
 public:
  static inline bool MusicOn = true;
  static inline bool SfxOn = true;
};

}  // namespace game
