/*
 * Checks generated meshes by their geometry, not by fixed vertex lists: which way the faces point,
 * how large the bounds are and what Append does to positions. A last test covers how a material
 * picks its tint.
 */
#include <gtest/gtest.h>

#include "platform/geometry/Material.h"
#include "platform/geometry/Mesh.h"

using namespace platform;

namespace {
// Every triangle's winding agrees with its vertex normals (so faces point outward).
void ExpectWindingMatchesNormals(const Mesh& m, const char* what) {
  // Failures are counted and reported once per mesh, so one flipped shape does not print a line
  // for each triangle.
  int bad = 0, degenerate = 0;
  for (size_t t = 0; t < m.TriangleCount(); ++t) {
    const uint32_t i0 = m.indices[3 * t], i1 = m.indices[3 * t + 1], i2 = m.indices[3 * t + 2];
    // The cross product follows the winding order, and its length is twice the triangle's area.
    const Vec3 n = glm::cross(m.positions[i1] - m.positions[i0], m.positions[i2] - m.positions[i0]);
    if (glm::length(n) < 1e-6f) {  // pole triangles collapse to points
      ++degenerate;
      continue;
    }
    const Vec3 avg = m.normals[i0] + m.normals[i1] + m.normals[i2];
    // Only the sign matters, so the summed normals need no normalising. Zero counts as bad too, as
    // the face is then edge-on to its normals.
    if (glm::dot(n, avg) <= 0.f) ++bad;
  }
  EXPECT_EQ(bad, 0) << what;
  // Guards against a hollow pass: a mesh that is empty or has only collapsed triangles would show
  // no bad ones, but fails here.
  EXPECT_LT(degenerate, static_cast<int>(m.TriangleCount())) << what;
}
}  // namespace

TEST(Meshes, GeneratedSolidsFaceOutward) {
  ExpectWindingMatchesNormals(*Mesh::Box({2, 1, 3}), "box");
  ExpectWindingMatchesNormals(*Mesh::Plane(4, 4), "plane");
  ExpectWindingMatchesNormals(*Mesh::Sphere(1.f), "sphere");
  ExpectWindingMatchesNormals(*Mesh::Capsule(0.5f, 2.f), "capsule");
  ExpectWindingMatchesNormals(*Mesh::Cylinder(0.5f, 2.f), "cylinder");
}

TEST(Meshes, BoundsMatchTheRequestedSizes) {
  struct Case {
    std::shared_ptr<Mesh> mesh;
    Vec3 size;
  };
  // Sizes are full extents: a radius of 1 gives 2, the capsule's height of 3 includes its caps,
  // and the plane lies flat in x and z with no height.
  for (const Case& c : {Case{Mesh::Box({2, 1, 3}), {2, 1, 3}}, Case{Mesh::Plane(4, 6), {4, 0, 6}},
                        Case{Mesh::Sphere(1.f, 32, 16), {2, 2, 2}}, Case{Mesh::Capsule(0.5f, 3.f, 32), {1, 3, 1}},
                        Case{Mesh::Cylinder(0.5f, 2.f, 32), {1, 2, 1}}}) {
    const Vec3 s = c.mesh->ComputeBounds().Size();
    EXPECT_NEAR(s.x, c.size.x, 0.02f);
    EXPECT_NEAR(s.y, c.size.y, 0.02f);
    EXPECT_NEAR(s.z, c.size.z, 0.02f);
  }
}

TEST(Meshes, AppendMovesTheOtherMesh) {
  Mesh m;
  Mat4 shift(1.f);
  // Column 3 is the translation. As m starts empty, its bounds come from the shifted box alone.
  shift[3] = Vec4(10, 0, 0, 1);
  m.Append(*Mesh::Box(Vec3(1.f)), shift);
  EXPECT_NEAR(m.ComputeBounds().Center().x, 10.f, 1e-5f);
  EXPECT_EQ(m.TriangleCount(), 12u);
}

TEST(Materials, NamedColoursAndTint) {
  Material wall("wall", Color(0.5f));
  wall.tintProperty = "_WallColor";
  // tintProperty names the colour that Tint looks up; until that colour is set, the main one is
  // used.
  EXPECT_EQ(wall.Tint(), Color(0.5f));  // no wall colour yet: the main colour
  wall.SetColor("_WallColor", Color(1, 0, 0, 1));
  EXPECT_EQ(wall.Tint(), Color(1, 0, 0, 1));
  EXPECT_FALSE(wall.HasColor("_Other"));
  EXPECT_EQ(wall.GetColor("_Other", Color(2.f)), Color(2.f));
}
