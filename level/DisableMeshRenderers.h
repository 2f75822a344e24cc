#pragma once
// Marks a nav-mesh twin: geometry that the navigation build reads and nobody sees. After
// the build its renderers stop drawing; the objects stay active.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class MeshRenderer;
}

namespace game {

class DisableMeshRenderers : public platform::Component {
 public:
  void DisableRenderer();
  const std::vector<platform::Ref<platform::MeshRenderer>>& Renderers() const { return meshRenderers; }

 private:
  std::vector<platform::Ref<platform::MeshRenderer>> meshRenderers;
};

}  // namespace game
