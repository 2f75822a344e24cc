#pragma once
// CPU-side triangle meshes. A triangle (a, b, c) faces the side toward which
// cross(b - a, c - a) points: outward on every generated solid, +Y on a floor.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/MathUtil.h"

namespace platform {

struct Bounds {
  Vec3 min{0.f};
  Vec3 max{0.f};
  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Size() const { return max - min; }
};

class Mesh {
 public:
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;  // one per position
  std::vector<Vec2> uvs;      // one per position
  std::vector<uint32_t> indices;

  size_t TriangleCount() const { return indices.size() / 3; }
  Bounds ComputeBounds() const;
  // Appends another mesh moved by a matrix.
  void Append(const Mesh& other, const Mat4& transform);

  // Generators, centred on the origin. Sizes in scene units.
  static std::shared_ptr<Mesh> Box(Vec3 size = Vec3(1.f));
  static std::shared_ptr<Mesh> Plane(float width = 10.f, float depth = 10.f);  // facing +Y
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 12);
  // Along Y: total height including both caps.
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.f, int segments = 16);
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.f, int segments = 16);
};

}  // namespace platform
