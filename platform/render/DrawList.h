#pragma once
// Everything one frame draws, gathered by the Renderer whether or not a window exists.
#include <memory>
#include <span>
#include <vector>

#include "platform/geometry/Mesh.h"
#include "platform/math/MathUtil.h"
#include "platform/render/Light.h"

namespace platform {

class Component;
class Camera;

class DrawList {
 public:
  struct Item {
    std::shared_ptr<const Mesh> mesh;
    Mat4 model;
    Color color;
    Color emission;
    bool unlit;
    const Component* source;  // the MeshRenderer or SkinRenderer
  };
  struct LightData {
    Light::Type type;
    Vec3 position;
    Vec3 direction;
    Color color;
    float intensity;
    float range;
    float spotAngle;
  };
  struct Sprite {
    Vec3 position;
    float size;
    Color color;
  };

  std::vector<Item> items;
  std::vector<LightData> lights;
  std::vector<Sprite> sprites;
  const Camera* camera = nullptr;
  Mat4 view{1.f};
  Mat4 projection{1.f};
  Vec3 eye{0.f};
  Vec2 screenSize{1280.f, 720.f};

  void Clear() {
    items.clear();
    lights.clear();
    sprites.clear();
    camera = nullptr;
  }
  // The lights that can brighten a world-space box, as indices into `lights` in list
  // order: every directional light, then the local ones whose range reaches the box, the
  // brightest at its nearest point first. At most out.size(); returns how many were written.
  size_t LightsReaching(const Bounds& box, std::span<int> out) const;
  // How many items a renderer contributed.
  size_t CountFrom(const Component* source) const {
    size_t n = 0;
    for (const auto& i : items) n += i.source == source;
    return n;
  }
};

}  // namespace platform
