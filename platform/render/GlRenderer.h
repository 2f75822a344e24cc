#pragma once
// Paints a frame with OpenGL 3.3 core (through libepoxy): lit meshes with fog, particle
// sprites, then the UI and the overlay shapes with ImGui's draw lists and built-in font.
// Needs a current GL context for its whole life.
#include <memory>
#include <unordered_map>

#include "platform/math/MathUtil.h"
#include "platform/render/RenderBackend.h"

struct ImGuiContext;
struct ImDrawList;

namespace platform {

class Mesh;
class Overlay;
class UiCanvas;

class GlRenderer : public RenderBackend {
 public:
  GlRenderer();
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void Draw(const DrawList& frame, World& world) override;
  size_t CachedMeshCount() const { return meshes_.size(); }

 private:
  struct GpuMesh {
    std::weak_ptr<const Mesh> source;
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
  };
  const GpuMesh& Upload(const std::shared_ptr<const Mesh>& mesh);
  void DrawScene(const DrawList& frame, World& world);
  void DrawSprites(const DrawList& frame, World& world);
  void DrawFlat(const DrawList& frame, World& world);
  void PaintUi(ImDrawList& dl, const UiCanvas& canvas);
  void PaintOverlay(ImDrawList& dl, const Overlay& overlay, Vec2 screen);
  void RenderImGui(Vec2 screen);
  void DropStaleMeshes();

  unsigned litProgram_ = 0, spriteProgram_ = 0, uiProgram_ = 0;
  unsigned spriteVao_ = 0, spriteVbo_ = 0;
  unsigned uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0, fontTexture_ = 0;
  ImGuiContext* imgui_ = nullptr;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  uint64_t frames_ = 0;
};

}  // namespace platform
