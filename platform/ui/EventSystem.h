#pragma once
// Which control is selected, and the navigation that moves the selection. Each frame it
// reads the named inputs of the Input service, when there is one: "MenuUp", "MenuDown",
// "MenuLeft", "MenuRight" navigate, "Submit" presses the selected button, and while the
// cursor is free a pointer that moved hovers and "Click" clicks at the pointer. The
// calls below do the same for code and tests. When the control in firstSelected becomes
// active (its panel opened) or is set anew, the selection goes to it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/MathUtil.h"

namespace platform {

class Entity;
class UiControl;

class EventSystem : public Component {
 public:
  // After gameplay, which may open and close panels in its frame step.
  static constexpr int kOrder = 900;

  Ref<Entity> firstSelected;
  // Mouse hover and click only count while the cursor is free.
  bool pointerEnabled = true;

  Entity* Selected() const;
  void SetSelected(Entity* e);

  // Screen-space direction (+x right, +y down). On a selected slider left/right move its
  // value; otherwise the selection goes to the nearest selectable control that way.
  // True when anything changed.
  bool Navigate(Vec2 direction);
  // Presses the selected button; true when one ran.
  bool Submit();
  // Pointer in screen pixels: hovering a control selects it, a click presses a button or
  // sets a slider from the pointer's x.
  void PointerMove(Vec2 px);
  bool PointerClick(Vec2 px);

  // Active, interactable, enabled controls in creation order.
  std::vector<UiControl*> SelectableControls() const;
  // Picks up panel changes at once (also done every frame).
  void Refresh();

  void OnStart() override;
  void OnFrame() override;

 private:
  void ReadInput();
  Vec2 Screen() const;
  UiControl* ControlAt(Vec2 px) const;
  UiControl* SelectedControl() const;

  Ref<Entity> selected_;
  Ref<Entity> watchedFirst_;
  bool firstWasActive_ = false;
  Vec2 lastPointer_{0.f};
};

}  // namespace platform
