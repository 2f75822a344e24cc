#pragma once
// Shows an on/off setting on its button's label: "<caption>: On" or "<caption>: Off".
// The switches themselves only flip the setting; this keeps the label in step each frame.
#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace content {

class SwitchLabel : public platform::Component {
 public:
  std::string caption;
  std::function<bool()> state;

  void OnStart() override { Show(); }
  void OnFrame() override { Show(); }
  void Show();
};

}  // namespace content
