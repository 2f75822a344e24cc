#pragma once
// The forward renderer's service. Every frame (LateFrame) it gathers the draw list: the
// enabled mesh and skin renderers of active entities, the lights, the particles and the
// camera that draws. With a backend installed (a window exists) it then paints the list,
// the UI and the overlay shapes on top.
#include <memory>

#include "platform/core/WorldService.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderBackend.h"

namespace platform {

class World;
class Camera;

class Renderer : public WorldService {
 public:
  static constexpr size_t kMaxLights = 16;

  explicit Renderer(World& world) : world_(world) {}
  int ServiceOrder() const override { return 200; }
  void LateFrame(float dt) override;

  // Also resizes the UI layout.
  void SetScreenSize(Vec2 pixels);
  Vec2 ScreenSize() const { return frame_.screenSize; }
  void SetBackend(std::unique_ptr<RenderBackend> backend) { backend_ = std::move(backend); }
  RenderBackend* Backend() const { return backend_.get(); }

  void Collect();
  const DrawList& Frame() const { return frame_; }
  Camera* DrawingCamera() const;

 private:
  World& world_;
  DrawList frame_;
  std::unique_ptr<RenderBackend> backend_;
};

}  // namespace platform
