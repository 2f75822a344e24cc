/*
 * Rebuilds the draw list from the world's components every frame and passes it to the backend, if
 * there is one. Collect takes the camera first, because the cut of surplus lights measures
 * distance from its eye, then meshes, skins, lights and particle sprites. Whatever a component
 * holds at that moment is copied into the list, apart from the meshes, the camera and the owning
 * renderers, which are referenced.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/geometry/MeshRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SkinRenderer.h"
#include "platform/ui/UiCanvas.h"

namespace platform {

namespace {
// Volume factor below which a mesh counts as scaled away (a bone's 1e-4 cubed).
constexpr float kVanished = 1e-12f;
}  // namespace

void Renderer::SetScreenSize(Vec2 pixels) {
  frame_.screenSize = pixels;
  world_.Service<UiCanvas>().SetScreenSize(pixels);
}

// The enabled camera with the highest EnableStamp wins, and a tie keeps the one found first. Null
// when no camera is enabled.
Camera* Renderer::DrawingCamera() const {
  Camera* best = nullptr;
  for (Camera* c : world_.FindAll<Camera>())
    if (c->Enabled() && (!best || c->EnableStamp() > best->EnableStamp())) best = c;
  return best;
}

void Renderer::Collect() {
  // screenSize is set in SetScreenSize, not here, and the aspect ratio below reads it after this
  // call, so Clear must leave it in place.
  frame_.Clear();
  if (Camera* cam = DrawingCamera()) {
    frame_.camera = cam;
    frame_.view = cam->ViewMatrix();
    frame_.projection = cam->ProjectionMatrix(frame_.screenSize.x / std::max(1.f, frame_.screenSize.y));
    frame_.eye = cam->entity().Position();
  }

  // Runs of items share a material (a skin's parts, the walls): look its tint up once a run.
  const Material* lastMaterial = nullptr;
  // The cached tint lives for one Collect only, so a changed material shows on the next frame.
  Color lastTint(1.f);
  auto tint = [&](const Material* m) {
    if (!m) return Color(1.f);
    if (m != lastMaterial) {
      lastMaterial = m;
      lastTint = m->Tint();
    }
    return lastTint;
  };
  for (MeshRenderer* r : world_.FindAll<MeshRenderer>()) {
    if (!r->Enabled() || !r->mesh) continue;
    // Scaled to nothing (under a shot-off bone): hidden, and no normals from a singular matrix.
    const Mat4 toWorld = r->entity().LocalToWorld();
    // The determinant is negative for a mirrored mesh; fabs keeps such meshes visible.
    if (std::fabs(glm::determinant(glm::mat3(toWorld))) < kVanished) continue;
    const Material* m = r->material.get();
    frame_.items.push_back({r->mesh, toWorld, tint(m), m ? m->emission : Color(0.f),
                            m && m->unlit, r});
  }
  for (SkinRenderer* s : world_.FindAll<SkinRenderer>()) {
    if (!s->Enabled()) continue;
    const Material* m = s->material.get();
    for (size_t i = 0; i < s->bones.size(); ++i) {
      // Must come before bones[i] is dereferenced: it also turns down bones whose entity is gone.
      if (!s->BoneVisible(i)) continue;
      auto mesh = s->MeshFor(i);
      if (!mesh) continue;
      frame_.items.push_back(
          {std::move(mesh), s->bones[i]->LocalToWorld(), tint(m), m ? m->emission : Color(0.f), m && m->unlit, s});
    }
  }

  for (Light* l : world_.FindAll<Light>()) {
    if (!l->Enabled() || l->intensity <= 0.f) continue;
    const Entity& e = l->entity();
    frame_.lights.push_back({l->type, e.Position(), e.Forward(), l->color, l->intensity, l->range, l->spotAngle});
  }
  // Beyond the shader's limit, keep the directional lights and the nearest others.
  if (frame_.lights.size() > kMaxLights) {
    const Vec3 eye = frame_.eye;
    std::stable_sort(frame_.lights.begin(), frame_.lights.end(), [eye](const auto& a, const auto& b) {
      const bool da = a.type == Light::Type::Directional, db = b.type == Light::Type::Directional;
      if (da != db) return da;
      // Compares the gap to the edge of each light's reach, not to its centre: a light 30 away
      // with range 25 (gap 5) goes before one 12 away with range 4 (gap 8).
      return Distance(a.position, eye) - a.range < Distance(b.position, eye) - b.range;
    });
    frame_.lights.resize(kMaxLights);
  }

  for (ParticleEffect* p : world_.FindAll<ParticleEffect>()) {
    if (!p->Enabled()) continue;
    for (const auto& part : p->Particles()) frame_.sprites.push_back({part.position, p->SizeOf(part), p->ColorOf(part)});
  }
}

void Renderer::LateFrame(float) {
  // Runs without a backend too, so Frame() is current even when nothing is painted.
  Collect();
  if (backend_) backend_->Draw(frame_, world_);
}

}  // namespace platform
