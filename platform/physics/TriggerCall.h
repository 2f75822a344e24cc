#pragma once
// Scene data's wiring from a trigger volume to game code: when a collider whose entity
// carries `tag` enters a trigger on this entity, the method exposed as `method` on
// `target` runs. Every entry calls again; the target decides whether to act twice.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class TriggerCall : public Component {
 public:
  std::string tag;
  Ref<Component> target;
  std::string method;

  void OnTriggerEntered(Collider& other) override;

 private:
  bool reported_ = false;  // a broken wiring is logged once, not at every entry
};

}  // namespace platform
