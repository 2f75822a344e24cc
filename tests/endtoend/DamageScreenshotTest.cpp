// Reads the screenshots of damage-shot: the spiked zombie lies flat on the floor, the
// zombie shot in the head stands on with blood spurting up above its stump, and a blast
// leaves a burst of blood where a zombie stood.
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
  // How many pixels pass `test`, and the highest row (smallest y) among them.
  template <class Test>
  std::pair<int, int> Find(Test test) const {
    int n = 0, top = h;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const unsigned char* p = px.get() + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
        if (test(p[0] / 255.f, p[1] / 255.f, p[2] / 255.f)) {
          ++n;
          top = std::min(top, y);
        }
      }
    return {n, top};
  }
};

// Zombie skin, lit or shaded, alive or with dead eyes; the stone floor is never greener
// than it is red.
bool ZombieGreen(float r, float g, float b) { return g > 0.08f && g > r * 1.05f && g > b * 1.15f; }
bool Blood(float r, float g, float b) { return r > 0.25f && g < 0.12f && b < 0.12f; }

std::string Png(const char* name) {
  const char* dir = std::getenv("DS_DAMAGE_PNG_DIR");
  EXPECT_NE(dir, nullptr) << "DS_DAMAGE_PNG_DIR names the screenshots' folder";
  return std::string(dir ? dir : ".") + "/" + name;
}

}  // namespace

TEST(DamageScreenshot, SpikedZombieLiesOnTheFloor) {
  Image img;
  ASSERT_TRUE(img.Load(Png("damage_ragdoll.png")));
  const auto [green, top] = img.Find(ZombieGreen);
  EXPECT_GT(green, img.w * img.h / 200) << "the body is in view";
  // Standing, its head would reach well into the upper third; lying, nothing does.
  EXPECT_GT(top, img.h * 38 / 100) << "top of the body at row " << top;
  EXPECT_EQ(img.Find(Blood).first, 0) << "a spike kill spills nothing";
}

TEST(DamageScreenshot, HeadlessZombieSpurtsFromTheStump) {
  Image img;
  ASSERT_TRUE(img.Load(Png("damage_headless.png")));
  const auto [green, bodyTop] = img.Find(ZombieGreen);
  const auto [blood, bloodTop] = img.Find(Blood);
  EXPECT_GT(green, img.w * img.h / 100) << "standing in view";
  EXPECT_GT(blood, 300);
  EXPECT_LT(bloodTop + 40, bodyTop) << "the gush rises above the body";
}

TEST(DamageScreenshot, BlastBurstsTheZombieIntoBlood) {
  Image img;
  ASSERT_TRUE(img.Load(Png("damage_gibs.png")));
  EXPECT_EQ(img.Find(ZombieGreen).first, 0) << "the body's bones are gone";
  EXPECT_GT(img.Find(Blood).first, 2000) << "the blood explosion fills the middle";
}
