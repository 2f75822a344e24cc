#pragma once
// The pickup message's own behaviour: it rises, fades out and removes itself.
#include "platform/core/Component.h"

namespace content {

class RisingMessage : public platform::Component {
 public:
  float riseSpeed = 40.f;  // reference pixels a second, upward
  float lifetime = 2.f;    // seconds
  float fadeTime = 0.8f;   // the last seconds of it

  void OnStart() override;
  void OnFrame() override;

 private:
  float age_ = 0.f;
  float startAlpha_ = 1.f;
};

}  // namespace content
