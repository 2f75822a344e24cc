#pragma once
// A gib spawner: when scene data calls SpawnParts (exposed under that name), it throws out
// one copy of each part template from its own position, once. Nothing in the game's code
// calls it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace game {

class ZombieParts : public platform::Component {
 public:
  ZombieParts();

  // The gib part templates (editor). Each copy's first rigid body (its own object, then
  // its children) gets a ZombiePart and the burst's push.
  std::vector<platform::Template> Parts;

  void SpawnParts();
  bool IsGibbed() const { return isGibbed; }

 private:
  bool isGibbed = false;
};

}  // namespace game
