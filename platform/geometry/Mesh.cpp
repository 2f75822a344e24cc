/*
 * Builds triangle meshes on the CPU and merges or measures them. Flat shapes are put together from
 * separate quads, while round ones describe a bottom-to-top outline that is swept around Y by one
 * shared routine. Both paths write positions, normals and uvs in step, so one index addresses all
 * three, and both wind triangles to face outward.
 */
#include "platform/geometry/Mesh.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float kPi = 3.14159265358979f;

void AddQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
  // a b c d counter-clockwise seen from the side n points to.
  const auto base = static_cast<uint32_t>(m.positions.size());
  // Corners are not shared between quads: a box corner needs three different normals, so it is
  // stored three times.
  for (Vec3 p : {a, b, c, d}) {
    m.positions.push_back(p);
    m.normals.push_back(n);
  }
  m.uvs.insert(m.uvs.end(), {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A surface of revolution about Y from a profile of (radius, y) points, bottom to top.
std::shared_ptr<Mesh> Lathe(const std::vector<Vec2>& profile, const std::vector<Vec3>& profileNormals, int segments) {
  auto m = std::make_shared<Mesh>();
  // Fewer than three segments would enclose no volume. The sweep below runs one step past the last
  // segment, so the seam column exists twice, with u = 0 and u = 1, and the texture does not run
  // backwards across the last strip.
  segments = std::max(3, segments);
  const int rows = static_cast<int>(profile.size());
  for (int r = 0; r < rows; ++r)
    for (int s = 0; s <= segments; ++s) {
      const float a = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const float ca = std::cos(a), sa = std::sin(a);
      m->positions.emplace_back(profile[r].x * sa, profile[r].y, profile[r].x * ca);
      const Vec3 pn = profileNormals[r];
      m->normals.push_back(SafeNormalize(Vec3(pn.x * sa, pn.y, pn.x * ca)));
      m->uvs.emplace_back(static_cast<float>(s) / segments, static_cast<float>(r) / std::max(1, rows - 1));
    }
  const auto stride = static_cast<uint32_t>(segments + 1);
  for (int r = 0; r + 1 < rows; ++r)
    for (int s = 0; s < segments; ++s) {
      // With 16 segments the stride is 17, so row 1, column 2 gives i0 = 19, i1 = 20, j0 = 36, j1
      // = 37. Where a row has radius 0, one triangle of the cell has no area.
      const uint32_t i0 = r * stride + s, i1 = i0 + 1, j0 = i0 + stride, j1 = j0 + 1;
      // Angle grows from +Z toward +X and rows go up, so (i0, i1, j0) winds outward.
      m->indices.insert(m->indices.end(), {i0, i1, j0, i1, j1, j0});
    }
  return m;
}
}  // namespace

Bounds Mesh::ComputeBounds() const {
  if (positions.empty()) return {};
  // Starts from a real point, because the default zero box would pull the origin into the bounds.
  Bounds b{positions[0], positions[0]};
  for (const Vec3& p : positions) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

void Mesh::Append(const Mesh& other, const Mat4& transform) {
  const auto base = static_cast<uint32_t>(positions.size());
  // The inverse transpose keeps normals perpendicular to their surface under uneven scaling, where
  // the plain matrix would tilt them.
  const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (size_t i = 0; i < other.positions.size(); ++i) {
    positions.push_back(Vec3(transform * Vec4(other.positions[i], 1.f)));
    // Missing normals and uvs are filled in, so the arrays stay one entry per position.
    normals.push_back(i < other.normals.size() ? SafeNormalize(nm * other.normals[i]) : Vec3(0, 1, 0));
    uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vec2(0.f));
  }
  for (uint32_t i : other.indices) indices.push_back(base + i);
}

std::shared_ptr<Mesh> Mesh::Box(Vec3 size) {
  auto m = std::make_shared<Mesh>();
  const Vec3 h = size * 0.5f;
  const float x = h.x, y = h.y, z = h.z;
  AddQuad(*m, {-x, y, -z}, {-x, y, z}, {x, y, z}, {x, y, -z}, {0, 1, 0});      // top
  AddQuad(*m, {-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z}, {0, -1, 0}); // bottom
  AddQuad(*m, {x, -y, -z}, {x, y, -z}, {x, y, z}, {x, -y, z}, {1, 0, 0});      // +X
  AddQuad(*m, {-x, -y, -z}, {-x, -y, z}, {-x, y, z}, {-x, y, -z}, {-1, 0, 0}); // -X
  AddQuad(*m, {-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z}, {0, 0, 1});      // +Z
  AddQuad(*m, {-x, -y, -z}, {-x, y, -z}, {x, y, -z}, {x, -y, -z}, {0, 0, -1}); // -Z
  return m;
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth) {
  auto m = std::make_shared<Mesh>();
  const float x = width * 0.5f, z = depth * 0.5f;
  AddQuad(*m, {-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}, {0, 1, 0});
  return m;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
  rings = std::max(2, rings);
  std::vector<Vec2> profile;
  std::vector<Vec3> normals;
  for (int r = 0; r <= rings; ++r) {
    const float t = kPi * static_cast<float>(r) / rings;  // 0 at the bottom pole
    // The minus sign makes the profile rise from the bottom pole, as the winding in Lathe expects.
    const float s = std::sin(t), c = -std::cos(t);
    profile.emplace_back(radius * s, radius * c);
    normals.emplace_back(s, c, 0.f);
  }
  return Lathe(profile, normals, segments);
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments) {
  // Half the straight part: height 2 and radius 0.5 give 0.5. A height below twice the radius
  // gives 0, hence a sphere.
  const float half = std::max(0.f, height * 0.5f - radius);
  const int capRings = 6;
  std::vector<Vec2> profile;
  std::vector<Vec3> normals;
  for (int r = 0; r <= capRings; ++r) {  // bottom cap
    const float t = 0.5f * kPi * static_cast<float>(r) / capRings;
    profile.emplace_back(radius * std::sin(t), -half - radius * std::cos(t));
    normals.emplace_back(std::sin(t), -std::cos(t), 0.f);
  }
  for (int r = 0; r <= capRings; ++r) {  // top cap
    const float t = 0.5f * kPi * static_cast<float>(r) / capRings;
    // Starts at full radius, where the bottom cap ended; the strip joining those two rings is the
    // side wall.
    profile.emplace_back(radius * std::cos(t), half + radius * std::sin(t));
    normals.emplace_back(std::cos(t), std::sin(t), 0.f);
  }
  return Lathe(profile, normals, segments);
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
  const float h = height * 0.5f;
  // Repeated rings give the caps flat normals.
  std::vector<Vec2> profile{{0.f, -h}, {radius, -h}, {radius, -h}, {radius, h}, {radius, h}, {0.f, h}};
  std::vector<Vec3> normals{{0, -1, 0}, {0, -1, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 1, 0}};
  // Strips between repeated rings have no area.
  return Lathe(profile, normals, segments);
}

}  // namespace platform
