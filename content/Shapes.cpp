/*
 * Builds level geometry whose visible mesh and collider share one size, so what is seen is what
 * blocks.
 */
#include "content/Shapes.h"

#include "platform/core/World.h"
#include "platform/geometry/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"

namespace content {
using namespace platform;

Entity& SolidBox(World& world, const std::string& name, Vec3 centre, Vec3 size, std::shared_ptr<Material> material,
                 Entity* parent) {
  Entity& e = world.CreateEntity(name, parent);
  // A world position even with a parent: BuildRoom passes offsets with the room's centre already
  // added.
  e.SetPosition(centre);
  e.Add<MeshRenderer>(Mesh::Box(size), std::move(material));
  e.Add<BoxCollider>(size);
  return e;
}

std::shared_ptr<Material> MakeMaterial(const std::string& name, Color colour) {
  return std::make_shared<Material>(name, colour);
}

}  // namespace content
