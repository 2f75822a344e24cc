/*
 * Keeps one selected entity and moves it on key presses, pointer input or calls from code. Each
 * frame settles the selection against the panels open now and then reads input; the navigation,
 * submit and pointer calls settle it again, since a button run earlier in the same frame may have
 * opened or closed a panel. The selection is held as an entity, so its usable control is looked up
 * at each use and may be missing while the entity stays selected.
 */
#include "platform/ui/EventSystem.h"

#include <cmath>
#include <limits>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSlider.h"

namespace platform {

namespace {
bool HasSelectable(const Entity* e) {
  if (!e || !e->ActiveInHierarchy()) return false;
  for (auto* c : e->GetAll<UiControl>())
    if (c->Selectable()) return true;
  return false;
}
}  // namespace

void EventSystem::OnStart() {
  // Without this a pointer resting on a control could count as moved in the first frame and take
  // the selection from firstSelected.
  if (Input* input = world().FindService<Input>()) lastPointer_ = input->MousePosition();
  Refresh();
}

void EventSystem::OnFrame() {
  Refresh();
  ReadInput();
}

void EventSystem::ReadInput() {
  Input* input = world().FindService<Input>();
  if (!input) return;
  // A locked cursor turns the view; it points at nothing.
  if (!input->CursorLocked()) {
    const Vec2 at = input->MousePosition();
    // Only movement hovers, so a resting pointer does not undo key navigation.
    if (at != lastPointer_) PointerMove(at);
    if (input->Pressed("Click")) PointerClick(at);
  }
  // Updated under a locked cursor too, so travel during the lock is not taken for a hover once it
  // is freed.
  lastPointer_ = input->MousePosition();
  static const struct {
    const char* name;
    Vec2 direction;
  } kMoves[] = {{"MenuUp", {0.f, -1.f}}, {"MenuDown", {0.f, 1.f}}, {"MenuLeft", {-1.f, 0.f}}, {"MenuRight", {1.f, 0.f}}};
  for (const auto& move : kMoves)
    if (input->Pressed(move.name)) Navigate(move.direction);
  if (input->Pressed("Submit")) Submit();
}

Entity* EventSystem::Selected() const { return selected_.get(); }

void EventSystem::SetSelected(Entity* e) { selected_ = e; }

Vec2 EventSystem::Screen() const {
  if (auto* canvas = world().FindService<UiCanvas>()) return canvas->ScreenSize();
  return {UiRect::kReferenceWidth, UiRect::kReferenceHeight};
}

std::vector<UiControl*> EventSystem::SelectableControls() const {
  std::vector<UiControl*> out;
  for (UiControl* c : world().FindAll<UiControl>())
    if (c->Selectable()) out.push_back(c);
  return out;
}

UiControl* EventSystem::SelectedControl() const {
  Entity* e = selected_.get();
  if (!e) return nullptr;
  for (auto* c : e->GetAll<UiControl>())
    if (c->Selectable()) return c;
  return nullptr;
}

void EventSystem::Refresh() {
  Entity* first = firstSelected.get();
  // Its panel opening counts, not its interactable flag coming back.
  const bool firstActive = first && first->ActiveInHierarchy();
  const bool changed = !(watchedFirst_ == first);
  // Only the change to active, or to another entity, moves the selection: closed, open, open
  // selects once, on the second frame, and the player can then navigate away.
  if (firstActive && (changed || !firstWasActive_)) selected_ = first;
  watchedFirst_ = first;
  firstWasActive_ = firstActive;
  // A selection whose panel closed is dropped, never swapped for another control: a
  // submit aimed at it must not press something else.
  if (Entity* s = selected_.get(); s && !s->ActiveInHierarchy()) selected_ = nullptr;
}

bool EventSystem::Navigate(Vec2 direction) {
  Refresh();
  if (glm::length(direction) < 1e-6f) return false;
  const Vec2 dir = glm::normalize(direction);
  UiControl* current = SelectedControl();
  if (!current) {
    // Nothing selected yet: the first press only picks a starting control.
    if (HasSelectable(firstSelected.get())) {
      selected_ = firstSelected.get();
      return true;
    }
    auto all = SelectableControls();
    if (all.empty()) return false;
    selected_ = &all.front()->entity();
    return true;
  }
  // Only a mainly horizontal press steps the slider; up, down and an exact diagonal go on to the
  // search below. At the end of the range the value stays and the result is false.
  if (auto* slider = dynamic_cast<UiSlider*>(current); slider && std::fabs(dir.x) > std::fabs(dir.y)) {
    const float before = slider->Value();
    slider->Step(dir.x > 0.f ? 1 : -1);
    return slider->Value() != before;
  }
  const UiRect* fromRect = current->entity().Get<UiRect>();
  if (!fromRect) return false;
  const Vec2 screen = Screen();
  const Vec2 from = fromRect->ScreenRect(screen).Center();
  Entity* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (UiControl* c : SelectableControls()) {
    if (&c->entity() == &current->entity()) continue;
    const UiRect* r = c->entity().Get<UiRect>();
    if (!r) continue;
    const Vec2 d = r->ScreenRect(screen).Center() - from;
    const float along = glm::dot(d, dir);
    // Skips controls that are behind, level or at most half a pixel ahead.
    if (along <= 0.5f) continue;
    // Distance off the line of travel. For a press to the right, an offset of (100, 0) scores 100,
    // while (40, 50) scores 40 + 2 * 50 = 140 and loses.
    const float across = std::fabs(d.x * dir.y - d.y * dir.x);
    // Controls straight ahead win over nearer ones far off to the side.
    const float score = along + 2.f * across;
    if (score < bestScore) {
      bestScore = score;
      best = &c->entity();
    }
  }
  if (!best) return false;
  selected_ = best;
  return true;
}

bool EventSystem::Submit() {
  Refresh();
  UiControl* c = SelectedControl();
  if (auto* b = dynamic_cast<UiButton*>(c)) return b->Press();
  return false;
}

UiControl* EventSystem::ControlAt(Vec2 px) const {
  const Vec2 screen = Screen();
  UiControl* hit = nullptr;
  // Later controls draw on top.
  for (UiControl* c : SelectableControls())
    if (const UiRect* r = c->entity().Get<UiRect>(); r && r->ScreenRect(screen).Contains(px)) hit = c;
  return hit;
}

void EventSystem::PointerMove(Vec2 px) {
  if (!pointerEnabled) return;
  Refresh();
  if (UiControl* c = ControlAt(px)) selected_ = &c->entity();
}

bool EventSystem::PointerClick(Vec2 px) {
  if (!pointerEnabled) return false;
  Refresh();
  UiControl* c = ControlAt(px);
  if (!c) return false;
  // Selected before the press, so a selection made by the button's action is kept.
  selected_ = &c->entity();
  if (auto* b = dynamic_cast<UiButton*>(c)) return b->Press();
  if (auto* s = dynamic_cast<UiSlider*>(c)) {
    // The UiRect exists here, since ControlAt passes over controls without one.
    const Rect r = s->entity().Get<UiRect>()->ScreenRect(Screen());
    // On a rectangle from x 200 to 400, a click at 250 gives 0.25.
    s->SetNormalizedValue(r.Width() > 0.f ? (px.x - r.min.x) / r.Width() : 0.f);
    return true;
  }
  return false;
}

}  // namespace platform
