#pragma once
// Small helpers for building scenes from primitives.
#include <memory>
#include <string>

#include "platform/core/Entity.h"
#include "platform/geometry/Material.h"

namespace content {

// A solid box: mesh renderer and box collider, centred at `centre`.
platform::Entity& SolidBox(platform::World& world, const std::string& name, platform::Vec3 centre,
                           platform::Vec3 size, std::shared_ptr<platform::Material> material,
                           platform::Entity* parent = nullptr);

std::shared_ptr<platform::Material> MakeMaterial(const std::string& name, platform::Color colour);

}  // namespace content
