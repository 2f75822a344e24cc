/*
 * Keeps a material's colours by property name; reading an absent one returns the caller's fallback
 * without adding it.
 */
#include "platform/geometry/Material.h"

namespace platform {

Material::Material(std::string name, Color main) : name_(std::move(name)) { colors_["_Color"] = main; }

Color Material::GetColor(const std::string& property, Color fallback) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? fallback : it->second;
}

}  // namespace platform
