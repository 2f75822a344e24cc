// Reads the demo room's screenshot and checks what it shows against the scene's own
// layout: where the bar is comes from the UI layout, where the box is from the camera.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "content/demo/DemoScene.h"
#include "platform/core/TestWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

using namespace platform;

namespace {

struct Image {
  int w = 0, h = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> px{nullptr, stbi_image_free};
  Vec3 At(int x, int y) const {
    const unsigned char* p = px.get() + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
    return Vec3(p[0], p[1], p[2]) / 255.f;
  }
  // Mean luminance of a small square.
  float Luma(Vec2 centre, int half = 3) const {
    float sum = 0.f;
    int n = 0;
    for (int y = int(centre.y) - half; y <= int(centre.y) + half; ++y)
      for (int x = int(centre.x) - half; x <= int(centre.x) + half; ++x) {
        if (x < 0 || y < 0 || x >= w || y >= h) continue;
        const Vec3 c = At(x, y);
        sum += 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
        ++n;
      }
    return n ? sum / static_cast<float>(n) : 0.f;
  }
};

class DemoScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("DS_DEMO_PNG");
    ASSERT_NE(path, nullptr) << "DS_DEMO_PNG names the screenshot";
    int channels = 0;
    img.px.reset(stbi_load(path, &img.w, &img.h, &channels, 3));
    ASSERT_NE(img.px.get(), nullptr) << "cannot read " << path;
    // The same scene, headless, gives the positions to look at.
    demo::BuildDemoRoom(tw.world);
    tw.RunFrame();
  }
  Vec2 Screen() const { return Vec2(static_cast<float>(img.w), static_cast<float>(img.h)); }
  Image img;
  TestWorld tw;
};

}  // namespace

TEST_F(DemoScreenshot, IsNotBlank) {
  std::set<uint32_t> colours;
  float lo = 1.f, hi = 0.f;
  for (int y = 0; y < img.h; y += 4)
    for (int x = 0; x < img.w; x += 4) {
      const Vec3 c = img.At(x, y);
      colours.insert(uint32_t(c.r * 255) << 16 | uint32_t(c.g * 255) << 8 | uint32_t(c.b * 255));
      lo = std::min(lo, img.Luma(Vec2(x, y), 0));
      hi = std::max(hi, img.Luma(Vec2(x, y), 0));
    }
  EXPECT_GT(colours.size(), 200u);
  EXPECT_GT(hi - lo, 0.5f);
}

TEST_F(DemoScreenshot, TheHalfFilledBarCoversHalfItsRectangle) {
  Entity* fill = tw.world.FindByName(demo::kBarFillName);
  ASSERT_NE(fill, nullptr);
  const Color want = fill->Get<UiImage>()->color;
  ASSERT_NEAR(fill->Get<UiImage>()->fillAmount, 0.5f, 1e-6f);
  const Rect r = fill->Get<UiRect>()->ScreenRect(Screen());
  ASSERT_GT(r.Width(), 50.f);
  int inside = 0, matching = 0, leftMatching = 0, leftInside = 0;
  for (int y = int(r.min.y) + 2; y < int(r.max.y) - 2; ++y)
    for (int x = int(r.min.x) + 1; x < int(r.max.x) - 1; ++x) {
      const bool match = glm::length(img.At(x, y) - Vec3(want)) < 0.1f;
      ++inside;
      matching += match;
      if (x < r.Center().x - 4) {
        ++leftInside;
        leftMatching += match;
      }
    }
  const float covered = float(matching) / float(inside);
  EXPECT_NEAR(covered, 0.5f, 0.05f);
  // And it is the left half.
  EXPECT_GT(float(leftMatching) / float(leftInside), 0.95f);
}

TEST_F(DemoScreenshot, TheLitBoxIsOnTheRightAndBrighterThanTheFogBehindIt) {
  const Camera* cam = tw.world.FindFirst<Camera>();
  Entity* box = tw.world.FindByName(demo::kBoxName);
  ASSERT_NE(cam, nullptr);
  ASSERT_NE(box, nullptr);
  const Vec3 boxPx = cam->WorldToScreenPoint(box->Position(), Screen());
  const Vec3 fogPx = cam->WorldToScreenPoint(demo::kFogSample, Screen());
  ASSERT_GT(boxPx.z, 0.f);
  ASSERT_GT(fogPx.z, 0.f);
  // The box stands at +X in the world: the right half of the picture.
  EXPECT_GT(boxPx.x, img.w * 0.5f);
  const float boxLuma = img.Luma(Vec2(boxPx)), fogLuma = img.Luma(Vec2(fogPx));
  EXPECT_GT(boxLuma, fogLuma + 0.2f) << "box " << boxLuma << ", fog " << fogLuma;
  // The fog itself shows: far away the picture turns to the fog colour.
  const Vec3 fogColour = img.At(int(fogPx.x), int(fogPx.y));
  EXPECT_LT(glm::length(fogColour - Vec3(0.16f, 0.17f, 0.21f)), 0.12f);
  // The box is orange: red well above blue.
  const Vec3 boxColour = img.At(int(boxPx.x), int(boxPx.y));
  EXPECT_GT(boxColour.r, boxColour.b + 0.3f);
}
