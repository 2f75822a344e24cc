#pragma once
// A wall with alternative models: shows one of them, drawn at random, when it starts.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class RandomWall : public platform::Component {
 public:
  std::vector<platform::Ref<platform::Entity>> Walls;  // editor, at least one, every entry set

  void OnStart() override;
};

}  // namespace game
