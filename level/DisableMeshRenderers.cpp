/*
 * Switches off the mesh renderers found under its object and keeps references to them.
 */
#include "level/DisableMeshRenderers.h"

#include "platform/core/Entity.h"
#include "platform/geometry/MeshRenderer.h"

using namespace platform;

namespace game {

void DisableMeshRenderers::DisableRenderer() {
  // A repeated call rebuilds the list instead of doubling it.
  meshRenderers.clear();
  for (MeshRenderer* r : entity().GetAllInChildren<MeshRenderer>()) {
    meshRenderers.emplace_back(r);
    r->SetEnabled(false);
  }
}

}  // namespace game
