/*
 * Rebuilds the whole draw list on each Build by walking the entity tree depth first. Each entity
 * appends its image or plate, slider parts, selection ring and texts before its children, so later
 * entries are meant to cover earlier ones.
 */
#include "platform/ui/UiCanvas.h"

#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"

namespace platform {

void UiCanvas::Build() {
  commands_.clear();
  selected_ = nullptr;
  if (auto* es = world_.FindFirst<EventSystem>(); es && es->IsActiveAndEnabled()) selected_ = es->Selected();
  // Roots in creation order, each followed by its subtree: a widget created later under an
  // earlier parent (a message spawned under the HUD) stays beneath the roots made after it.
  for (const auto& owned : world_.Entities())
    if (!owned->Parent()) Add(*owned);
}

void UiCanvas::Add(const Entity& e) {
  // Returning here leaves out the children as well.
  if (!e.ActiveInHierarchy()) return;
  const float scale = UiRect::Scale(screen_);
  const UiRect* layout = e.Get<UiRect>();
  // Without a UiRect, plates and texts get the whole screen.
  const Rect rect = layout ? layout->ScreenRect(screen_) : Rect{Vec2(0.f), screen_};
  const UiImage* image = e.Get<UiImage>();
  if (image && image->Enabled()) commands_.push_back({UiDrawCommand::Kind::Fill, image->FillRect(screen_), image->DrawColor(), {}, 0.f, {}, image});
  // An enabled image takes the place of the button's plate.
  if (const UiButton* b = e.Get<UiButton>(); b && b->Enabled() && !(image && image->Enabled()))
    commands_.push_back({UiDrawCommand::Kind::Fill, rect, b->interactable ? buttonColor : disabledColor, {}, 0.f, {}, b});
  if (const UiSlider* s = e.Get<UiSlider>(); s && s->Enabled()) {
    commands_.push_back({UiDrawCommand::Kind::Fill, rect, trackColor, {}, 0.f, {}, s});
    Rect fill = rect;
    // A track from x 100 to 300 with the value a quarter into the range is filled up to 150.
    fill.max.x = rect.min.x + rect.Width() * s->NormalizedValue();
    commands_.push_back({UiDrawCommand::Kind::Fill, fill, s->interactable ? sliderFillColor : disabledColor, {}, 0.f, {}, s});
  }
  if (&e == selected_) {
    // Grows the rectangle by 2 reference units on each side: 2 pixels on a screen 720 high, 3 at
    // 1080.
    Rect ring{rect.min - Vec2(2.f * scale), rect.max + Vec2(2.f * scale)};
    commands_.push_back({UiDrawCommand::Kind::Outline, ring, highlightColor, {}, 0.f, {}, nullptr});
  }
  for (const UiText* t : e.GetAll<UiText>())
    if (t->Enabled() && !t->text.empty())
      commands_.push_back({UiDrawCommand::Kind::Text, rect, t->color, t->text, t->fontSize * scale, t->align, t});
  for (const Entity* child : e.Children()) Add(*child);
}

}  // namespace platform
