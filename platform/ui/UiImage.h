#pragma once
// A filled rectangle. fillAmount < 1 draws only that fraction of the width, from the left
// (health and ammunition bars). A material's "_Color" tints the image.
#include <memory>

#include "platform/core/Component.h"
#include "platform/geometry/Material.h"
#include "platform/ui/Rect.h"

namespace platform {

class UiImage : public Component {
 public:
  UiImage() = default;
  explicit UiImage(Color c) : color(c) {}

  Color color{1.f};
  float fillAmount = 1.f;
  std::shared_ptr<Material> material;

  Color DrawColor() const { return material ? color * material->MainColor() : color; }
  // The part of the entity's UiRect that is drawn.
  Rect FillRect(Vec2 screenSize) const;
};

}  // namespace platform
