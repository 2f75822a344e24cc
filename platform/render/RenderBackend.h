#pragma once
// What paints a frame's draw list (the GL renderer when a window exists).
namespace platform {

class DrawList;
class World;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void Draw(const DrawList& frame, World& world) = 0;
};

}  // namespace platform
