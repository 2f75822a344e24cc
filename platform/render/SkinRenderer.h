#pragma once
// Draws a body from its bone entities: one part mesh per bone at the bone's world pose. A
// bone whose world scale is about zero vanishes, and so do its children (their world
// scale includes it).
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/geometry/Material.h"
#include "platform/geometry/Mesh.h"

namespace platform {

class Entity;

class SkinRenderer : public Component {
 public:
  std::vector<Ref<Entity>> bones;
  std::shared_ptr<Material> material;
  // Part drawn at every bone unless boneMeshes has one for it.
  std::shared_ptr<const Mesh> boneMesh = DefaultBoneMesh();
  std::vector<std::shared_ptr<const Mesh>> boneMeshes;

  std::shared_ptr<const Mesh> MeshFor(size_t bone) const {
    return bone < boneMeshes.size() && boneMeshes[bone] ? boneMeshes[bone] : boneMesh;
  }
  // Alive, active and not scaled away.
  bool BoneVisible(size_t bone) const;
  // A small box, made once and shared by every skin.
  static std::shared_ptr<const Mesh> DefaultBoneMesh();
};

}  // namespace platform
