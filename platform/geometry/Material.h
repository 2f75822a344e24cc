#pragma once
// Shared surface data: named colour properties ("_Color" is the main colour), an emission
// colour, and which property tints the surface when drawn.
#include <map>
#include <memory>
#include <string>

#include "platform/math/MathUtil.h"

namespace platform {

class Material {
 public:
  explicit Material(std::string name = "Material", Color main = Color(1.f));

  const std::string& Name() const { return name_; }
  void SetColor(const std::string& property, Color c) { colors_[property] = c; }
  Color GetColor(const std::string& property, Color fallback = Color(0.f)) const;
  bool HasColor(const std::string& property) const { return colors_.count(property) != 0; }
  Color MainColor() const { return GetColor("_Color", Color(1.f)); }
  void SetMainColor(Color c) { SetColor("_Color", c); }

  // The property whose colour the surface shows ("_Color" unless a material says
  // otherwise; the walls use "_WallColor").
  std::string tintProperty = "_Color";
  Color emission{0.f, 0.f, 0.f, 0.f};
  bool unlit = false;
  Color Tint() const { return GetColor(tintProperty, MainColor()); }

  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

 private:
  std::string name_;
  std::map<std::string, Color> colors_;
};

}  // namespace platform
