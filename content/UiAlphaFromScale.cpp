/*
 * Pushes one alpha, fullAlpha times the clamped local scale x (0.8 at scale 0.5 gives 0.4), down
 * the whole entity tree, overwriting any alpha an image had of its own.
 */
#include "content/UiAlphaFromScale.h"

#include "platform/core/Entity.h"
#include "platform/math/MathUtil.h"
#include "platform/ui/UiImage.h"

namespace content {

namespace {
void SetAlpha(platform::Entity& e, float alpha) {
  if (auto* image = e.Get<platform::UiImage>()) {
    image->color.a = alpha;
    // A clear overlay draws nothing at all.
    image->SetEnabled(alpha > 0.f);
  }
  for (platform::Entity* child : e.Children()) SetAlpha(*child, alpha);
}
}  // namespace

void UiAlphaFromScale::Apply() { SetAlpha(entity(), fullAlpha * platform::Clamp01(entity().LocalScale().x)); }

}  // namespace content
