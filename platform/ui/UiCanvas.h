#pragma once
// Lays out every active widget for the current screen size and lists what to draw, in
// hierarchy order: each root in creation order, then its children in order (parents before
// children, so a subtree draws over its parent and under every later root). Runs before the renderer in LateFrame;
// headless it still builds the list, so tests can check the layout.
#include <vector>

#include "platform/core/WorldService.h"
#include "platform/math/MathUtil.h"
#include "platform/ui/UiDrawCommand.h"
#include "platform/ui/UiRect.h"

namespace platform {

class Entity;
class World;

class UiCanvas : public WorldService {
 public:
  explicit UiCanvas(World& world) : world_(world) {}
  int ServiceOrder() const override { return 150; }
  void LateFrame(float) override { Build(); }

  Vec2 ScreenSize() const { return screen_; }
  void SetScreenSize(Vec2 s) { screen_ = s; }

  void Build();
  const std::vector<UiDrawCommand>& Commands() const { return commands_; }

  // Plate and highlight colours of controls without an image of their own.
  Color buttonColor{0.18f, 0.2f, 0.24f, 0.9f};
  Color disabledColor{0.12f, 0.12f, 0.12f, 0.6f};
  Color highlightColor{1.f, 0.85f, 0.3f, 1.f};
  Color trackColor{0.1f, 0.1f, 0.12f, 0.9f};
  Color sliderFillColor{0.55f, 0.6f, 0.7f, 1.f};

 private:
  void Add(const Entity& e);

  World& world_;
  const Entity* selected_ = nullptr;
  Vec2 screen_{UiRect::kReferenceWidth, UiRect::kReferenceHeight};
  std::vector<UiDrawCommand> commands_;
};

}  // namespace platform
