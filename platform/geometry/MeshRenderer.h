#pragma once
// Draws a mesh with a shared material. Disabled (or on an inactive entity) it is neither
// drawn nor part of a navigation build.
#include <memory>

#include "platform/core/Component.h"
#include "platform/geometry/Material.h"
#include "platform/geometry/Mesh.h"

namespace platform {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<const Mesh> m, std::shared_ptr<Material> mat)
      : mesh(std::move(m)), material(std::move(mat)) {}

  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<Material> material;  // shared: changing it changes every user
  bool castShadows = true;

  // A material of this renderer's own, copied from the shared one on first use.
  Material& OwnMaterial() {
    if (!ownMaterial_ || material.get() != ownMaterial_) {
      material = material ? material->Clone() : std::make_shared<Material>();
      ownMaterial_ = material.get();
    }
    return *material;
  }

 private:
  const Material* ownMaterial_ = nullptr;
};

}  // namespace platform
