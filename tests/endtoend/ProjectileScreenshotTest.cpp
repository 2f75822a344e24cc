// Reads the screenshots of projectile-shot: a rocket's glowing nozzle with a long trail
// behind it, a blast that floods the view with fire and light, steel spikes on the wall.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct Image {
  int w = 0, h = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> px{nullptr, stbi_image_free};
  bool Load(const std::string& path) {
    int channels = 0;
    px.reset(stbi_load(path.c_str(), &w, &h, &channels, 3));
    return px != nullptr;
  }
  struct Found {
    int count = 0;
    int left = 1 << 30, right = -1;
  };
  template <class Test>
  Found Find(Test test) const {
    Found f;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const unsigned char* p = px.get() + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
        if (test(p[0] / 255.f, p[1] / 255.f, p[2] / 255.f)) {
          ++f.count;
          f.left = std::min(f.left, x);
          f.right = std::max(f.right, x);
        }
      }
    return f;
  }
};

// The nozzle's emissive glow: near-white to orange, with little blue.
bool Glow(float r, float g, float b) { return r > 0.95f && g > 0.6f && b < 0.35f; }
// Exhaust puffs over the dim wall: warm and clearly brighter in red than blue.
bool Exhaust(float r, float g, float b) { return r > 0.45f && r > b + 0.2f && g > b; }
// Fire and flash: bright yellow-orange.
bool Fire(float r, float g, float b) { return r > 0.85f && g > 0.55f && b < 0.6f; }
// Steel: neutral grey, unlike the warm stone around it.
bool Steel(float r, float g, float b) {
  return r > 0.4f && std::abs(r - g) < 0.03f && std::abs(g - b) < 0.03f;
}

std::string Png(const char* name) {
  const char* dir = std::getenv("DS_PROJECTILE_PNG_DIR");
  EXPECT_NE(dir, nullptr) << "DS_PROJECTILE_PNG_DIR names the screenshots' folder";
  return std::string(dir ? dir : ".") + "/" + name;
}

}  // namespace

TEST(ProjectileScreenshot, RocketGlowsWithATrailBehind) {
  Image img;
  ASSERT_TRUE(img.Load(Png("projectile_rocket.png")));
  const auto glow = img.Find(Glow);
  EXPECT_GT(glow.count, 100) << "the nozzle glows";
  const auto trail = img.Find(Exhaust);
  EXPECT_LT(trail.left, glow.left - img.w / 8) << "the trail reaches well behind the nozzle (it flies right)";
}

TEST(ProjectileScreenshot, ExplosionFloodsTheViewWithFire) {
  Image img;
  ASSERT_TRUE(img.Load(Png("projectile_explosion.png")));
  EXPECT_GT(img.Find(Fire).count, img.w * img.h / 10);
}

TEST(ProjectileScreenshot, SpikesShowOnTheWall) {
  Image img;
  ASSERT_TRUE(img.Load(Png("projectile_spikes.png")));
  EXPECT_GT(img.Find(Steel).count, 300);
}
