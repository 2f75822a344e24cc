#pragma once
// Paints a frame with OpenGL 3.3 core (through libepoxy): lit meshes with fog, particle
// sprites, then the UI and the overlay shapes with ImGui's draw lists and built-in font.
// Needs a current GL context for its whole life. Items outside the camera's view volume are
// skipped; the rest are drawn instanced, one draw per mesh (nearest mesh first, and nearest
// first within it), each item lit by the few lights that reach it.
#include <array>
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
  // Of the last frame's items: how many were drawn (the rest were out of view), in how
  // many draw calls (one per mesh).
  size_t LastDrawnCount() const { return drawn_; }
  size_t LastDrawCalls() const { return drawCalls_; }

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
    int viewProj, ambient, eye, fogDensity, fogColor, lights;
  };
  // One drawn item as the lit shader's per-instance attributes read it.
  struct Instance {
    Mat4 model;
    glm::mat3 normal;
    Color color;
    Vec3 emission;
    std::array<int, 4> info;  // light count, unlit
    std::array<int, kMaxLightsPerDraw> lights;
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
    int group;   // its mesh's draw, in drawing order
  };
  const GpuMesh& Upload(const std::shared_ptr<const Mesh>& mesh);
  void DrawScene(const DrawList& frame, World& world);
  void DrawSprites(const DrawList& frame, World& world);
  void DrawFlat(const DrawList& frame, World& world);
  void PaintUi(ImDrawList& dl, const UiCanvas& canvas);
  void PaintOverlay(ImDrawList& dl, const Overlay& overlay, Vec2 screen);
  void RenderImGui(Vec2 screen);
  void DropStaleMeshes();
  // Points the bound mesh's instance attributes at the instance buffer from `offset` bytes.
  void PointInstances(size_t offset);

  unsigned litProgram_ = 0, spriteProgram_ = 0, uiProgram_ = 0;
  unsigned spriteVao_ = 0, spriteVbo_ = 0;
  unsigned uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0, fontTexture_ = 0;
  LitUniforms lit_{};
  SpriteUniforms sprite_{};
  UiUniforms ui_{};
  // Reused every frame.
  std::vector<Visible> visible_;
  std::vector<Instance> instances_;
  std::unordered_map<const GpuMesh*, int> groupOf_;
  unsigned instanceVbo_ = 0;
  size_t drawn_ = 0, drawCalls_ = 0;
  ImGuiContext* imgui_ = nullptr;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  uint64_t frames_ = 0;
};

}  // namespace platform
