/*
 * Gathers the triangles of the chosen renderers into one world-space NavGeometry and hands it to
 * the world's NavMesh service, which does the building.
 */
#include "platform/navigation/NavSurface.h"

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/geometry/MeshRenderer.h"
#include "platform/navigation/NavMesh.h"

namespace platform {

bool NavSurface::Build() {
  NavGeometry geometry;
  std::vector<Vec3>& positions = geometry.positions;
  std::vector<uint32_t>& indices = geometry.indices;
  for (MeshRenderer* r : world().FindAll<MeshRenderer>()) {
    if (!r->Enabled() || !r->mesh) continue;
    const int layer = r->entity().Layer();
    if ((layers & LayerBit(layer)) == 0) continue;
    const Mesh& mesh = *r->mesh;
    const Mat4 toWorld = r->entity().LocalToWorld();
    // A mirroring scale turns triangles inside out; swap two corners to keep floors up.
    const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0.f;
    // Mesh indices start at 0 for each renderer, so they are shifted by the vertices already
    // gathered: after 100 vertices, index 2 becomes 102.
    const auto base = static_cast<uint32_t>(positions.size());
    for (const Vec3& p : mesh.positions) positions.push_back(Vec3(toWorld * Vec4(p, 1.f)));
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
      // A triangle with a bad index is dropped alone; the rest of its mesh still counts.
      if (a >= mesh.positions.size() || b >= mesh.positions.size() ||
          c >= mesh.positions.size())
        continue;
      indices.push_back(base + a);
      indices.push_back(base + (mirrored ? c : b));
      indices.push_back(base + (mirrored ? b : c));
    }
    // Marks where this renderer's solid ends, so the next one is filled separately.
    geometry.EndMesh();
  }
  return world().Service<NavMesh>().Build(geometry, settings);
}

}  // namespace platform
