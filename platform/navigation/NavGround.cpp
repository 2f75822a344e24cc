/*
 * Answers height queries against the walkable triangles by bucketing them into a flat XZ grid.
 * Build copies the walkable corners, sizes the grid to their bounds and lists each triangle in the
 * cells its bounding box overlaps. HeightAt then tests only the triangles of the one cell under
 * the point. A width of zero marks an empty grid, so queries before Build or after Clear find
 * nothing.
 */
#include "platform/navigation/NavGround.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

void NavGround::Clear() {
  corners_.clear();
  cellStart_.clear();
  cellTris_.clear();
  width_ = depth_ = 0;
}

void NavGround::Build(const std::vector<float>& verts, const std::vector<int>& tris,
                      const std::vector<unsigned char>& walkable) {
  Clear();
  auto at = [&](int i) { return Vec3(verts[3 * i], verts[3 * i + 1], verts[3 * i + 2]); };
  for (size_t t = 0; t < walkable.size(); ++t) {
    if (!walkable[t]) continue;
    for (int k = 0; k < 3; ++k) corners_.push_back(at(tris[3 * t + k]));
  }
  // With nothing walkable the grid stays cleared, and the bounds below are never computed from no
  // points.
  if (corners_.empty()) return;
  float maxX = -std::numeric_limits<float>::max(), maxZ = maxX;
  minX_ = minZ_ = std::numeric_limits<float>::max();
  for (const Vec3& c : corners_) {
    minX_ = std::min(minX_, c.x);
    minZ_ = std::min(minZ_, c.z);
    maxX = std::max(maxX, c.x);
    maxZ = std::max(maxZ, c.z);
  }
  // The extra cell holds points on the far edge: an extent of 4 gives 3 cells, and a point at
  // offset 4 falls in cell 2.
  width_ = static_cast<int>((maxX - minX_) / kCell) + 1;
  depth_ = static_cast<int>((maxZ - minZ_) / kCell) + 1;
  const int ntris = static_cast<int>(corners_.size() / 3);
  // Inclusive cell range of a triangle's bounding box. Both passes must use the same range, or the
  // fill would not match the counts.
  auto range = [&](int t, int& x0, int& x1, int& z0, int& z1) {
    const Vec3 &a = corners_[3 * t], &b = corners_[3 * t + 1], &c = corners_[3 * t + 2];
    x0 = static_cast<int>((std::min({a.x, b.x, c.x}) - minX_) / kCell);
    x1 = std::min(width_ - 1, static_cast<int>((std::max({a.x, b.x, c.x}) - minX_) / kCell));
    z0 = static_cast<int>((std::min({a.z, b.z, c.z}) - minZ_) / kCell);
    z1 = std::min(depth_ - 1, static_cast<int>((std::max({a.z, b.z, c.z}) - minZ_) / kCell));
  };
  // Two passes: count per cell, then fill.
  std::vector<int> count(static_cast<size_t>(width_) * depth_ + 1, 0);
  for (int t = 0; t < ntris; ++t) {
    int x0, x1, z0, z1;
    range(t, x0, x1, z0, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) ++count[static_cast<size_t>(z) * width_ + x];
  }
  cellStart_.assign(count.size(), 0);
  // Running sum of the counts: 2, 0, 3 gives starts 0, 2, 2, 5. Cell i owns the entries from start
  // i up to start i + 1, which is why there is one extra element.
  for (size_t i = 1; i < count.size(); ++i) cellStart_[i] = cellStart_[i - 1] + count[i - 1];
  cellTris_.assign(cellStart_.back(), 0);
  // A separate write cursor per cell, so cellStart_ keeps the starts while the entries are filled
  // in.
  std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (int t = 0; t < ntris; ++t) {
    int x0, x1, z0, z1;
    range(t, x0, x1, z0, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) cellTris_[fill[static_cast<size_t>(z) * width_ + x]++] = t;
  }
}

std::optional<float> NavGround::HeightAt(Vec3 p, float reach) const {
  if (width_ == 0) return std::nullopt;
  // Floor matters left of the grid: a plain cast would turn -0.5 into 0 and accept a point
  // outside.
  const int x = static_cast<int>(std::floor((p.x - minX_) / kCell));
  const int z = static_cast<int>(std::floor((p.z - minZ_) / kCell));
  if (x < 0 || z < 0 || x >= width_ || z >= depth_) return std::nullopt;
  const size_t cell = static_cast<size_t>(z) * width_ + x;
  std::optional<float> best;
  for (int i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
    const int t = cellTris_[i];
    const Vec3 &a = corners_[3 * t], &b = corners_[3 * t + 1], &c = corners_[3 * t + 2];
    // Barycentric coordinates on the XZ plane.
    const float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
    // Seen from above, a vertical or collapsed triangle has no area, and dividing by d would be
    // meaningless.
    if (std::abs(d) < 1e-12f) continue;
    const float u = ((b.z - c.z) * (p.x - c.x) + (c.x - b.x) * (p.z - c.z)) / d;
    const float v = ((c.z - a.z) * (p.x - c.x) + (a.x - c.x) * (p.z - c.z)) / d;
    const float w = 1.f - u - v;
    constexpr float kEdge = -1e-4f;
    // The small tolerance keeps a point on a shared edge from being rejected by both neighbours
    // through rounding.
    if (u < kEdge || v < kEdge || w < kEdge) continue;
    const float h = u * a.y + v * b.y + w * c.y;
    if (std::abs(h - p.y) > reach) continue;
    // Stacked floors can both qualify: with floors at 0 and 3, p.y = 1 and reach 2.5, the floor at
    // 0 wins, being 1 away and not 2.
    if (!best || std::abs(h - p.y) < std::abs(*best - p.y)) best = h;
  }
  return best;
}

}  // namespace platform
