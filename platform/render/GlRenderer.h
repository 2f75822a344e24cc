#pragma once
// Paints a frame with OpenGL 3.3 core (through libepoxy): lit meshes with fog, particle
// sprites, then the UI and the overlay shapes with ImGui's draw lists and built-in font.
// Needs a current GL context for its whole life. Draws outside the camera's view volume are
// skipped, the rest go nearest first, each lit by the few lights that reach it.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math/MathUtil.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderBackend.h"

struct ImGuiContext;
struct ImDrawList;

namespace platform {

class Mesh;
class Overlay;
class UiCanvas;

class GlRenderer : public RenderBackend {
 public:
  // Lights one draw may take (directional ones first) out of the frame's list.
  static constexpr size_t kMaxLightsPerDraw = 8;

  GlRenderer();
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void Draw(const DrawList& frame, World& world) override;
  size_t CachedMeshCount() const { return meshes_.size(); }
  // Of the last frame's items: how many were drawn (the rest were out of view).
  size_t LastDrawnCount() const { return drawn_; }

 private:
  struct GpuMesh {
    std::weak_ptr<const Mesh> source;
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    Bounds box;  // in the mesh's space
    float radius = 0.f;  // of the sphere around the box's centre
  };
  // Uniform locations, looked up once at link time.
  struct LitUniforms {
    int model, viewProj, normalMat, color, emission, unlit, ambient, eye, fogDensity, fogColor;
    int lightCount, lights;
  };
  struct SpriteUniforms {
    int viewProj, eye, fogDensity, fogColor;
  };
  struct UiUniforms {
    int proj, tex;
  };
  // One visible item, ready to draw.
  struct Visible {
    const DrawList::Item* item;
    const GpuMesh* gpu;
    float depth;  // squared distance from the eye
    Bounds box;  // world bounds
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
  LitUniforms lit_{};
  SpriteUniforms sprite_{};
  UiUniforms ui_{};
  std::vector<Visible> visible_;  // reused every frame
  size_t drawn_ = 0;
  ImGuiContext* imgui_ = nullptr;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  uint64_t frames_ = 0;
};

}  // namespace platform
