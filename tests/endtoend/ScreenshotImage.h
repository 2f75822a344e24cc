#pragma once
// A screenshot read back for checks: its pixels as colours, the pixels that a colour test
// picks in a rectangle, its brightness, and the folder where CTest's capture runs saved
// the pictures.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/math/MathUtil.h"

namespace shots {

using platform::Vec3;

// The pixels a colour test picked: how many, and the box around them (left and top are
// the picture's width and height when none was picked).
struct Found {
  int count = 0;
  int left = 0, right = -1, top = 0, bottom = -1;
};

struct Image {
  int w = 0, h = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> px{nullptr, stbi_image_free};

  bool Load(const std::string& path) {
    int channels = 0;
    px.reset(stbi_load(path.c_str(), &w, &h, &channels, 3));
    return px != nullptr;
  }
  Vec3 At(int x, int y) const {
    const unsigned char* p = px.get() + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
    return Vec3(p[0], p[1], p[2]) / 255.f;
  }
  // Over [x0, x1) x [y0, y1), clipped to the picture; the whole picture by default.
  template <class Pick>
  Found Find(Pick pick, int x0 = 0, int y0 = 0, int x1 = INT_MAX, int y1 = INT_MAX) const {
    Found f;
    f.left = w;
    f.top = h;
    for (int y = std::max(y0, 0); y < std::min(y1, h); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, w); ++x) {
        if (!pick(At(x, y))) continue;
        ++f.count;
        f.left = std::min(f.left, x);
        f.right = std::max(f.right, x);
        f.top = std::min(f.top, y);
        f.bottom = std::max(f.bottom, y);
      }
    return f;
  }
  // The mean brightness of the rows from y0 down.
  double MeanLuma(int y0 = 0) const {
    double sum = 0;
    for (int y = y0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Vec3 c = At(x, y);
        sum += 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
      }
    return sum / (static_cast<double>(w) * (h - y0));
  }
};

// A picture in the folder that the environment variable names.
inline std::string Png(const char* folderVariable, const char* name) {
  const char* dir = std::getenv(folderVariable);
  EXPECT_NE(dir, nullptr) << folderVariable << " names the screenshots' folder";
  return std::string(dir ? dir : ".") + "/" + name;
}

}  // namespace shots
