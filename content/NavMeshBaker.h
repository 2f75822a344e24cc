#pragma once
// Builds the level's navigation mesh when the level starts, before any enemy does.
#include "platform/core/Component.h"

namespace content {

class NavMeshBaker : public platform::Component {
 public:
  static constexpr int kOrder = -100;
  void OnStart() override;
};

}  // namespace content
