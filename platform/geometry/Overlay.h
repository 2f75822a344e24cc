#pragma once
// Flat shapes drawn on top of everything for one frame: on-screen touch controls, advert
// placeholders, debug marks. Coordinates are fractions of the screen, (0, 0) top left,
// (1, 1) bottom right. Anyone may add shapes before the renderer's LateFrame; the list is
// emptied at the start of every frame.
#include <string>
#include <vector>

#include "platform/core/WorldService.h"
#include "platform/math/MathUtil.h"

namespace platform {

class World;

class Overlay : public WorldService {
 public:
  enum class Kind { Rect, RectOutline, Circle, Text };
  struct Shape {
    Kind kind;
    Vec2 min;       // rect corner, circle centre, text top-left
    Vec2 max;       // rect corner; for a circle x is the radius (fraction of screen height)
    Color color;
    std::string text;
    float size = 0.f;  // text height as a fraction of the screen height
    int layer = 0;     // higher on top
  };

  explicit Overlay(World&) {}
  int ServiceOrder() const override { return -1000; }
  void BeginFrame(float) override { shapes_.clear(); }

  void Rect(Vec2 min, Vec2 max, Color c, int layer = 0) { shapes_.push_back({Kind::Rect, min, max, c, {}, 0.f, layer}); }
  void RectOutline(Vec2 min, Vec2 max, Color c, int layer = 0) {
    shapes_.push_back({Kind::RectOutline, min, max, c, {}, 0.f, layer});
  }
  void Circle(Vec2 centre, float radius, Color c, int layer = 0) {
    shapes_.push_back({Kind::Circle, centre, Vec2(radius, 0.f), c, {}, 0.f, layer});
  }
  void Text(Vec2 topLeft, std::string text, float height, Color c, int layer = 0) {
    shapes_.push_back({Kind::Text, topLeft, topLeft, c, std::move(text), height, layer});
  }
  const std::vector<Shape>& Shapes() const { return shapes_; }

 private:
  std::vector<Shape> shapes_;
};

}  // namespace platform
