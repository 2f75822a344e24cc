/*
 * Pins down the UI layout rules and the draw commands built from them. The layout tests ask a rect
 * for its screen position directly, with no frame run, while the image tests let the canvas
 * collect commands and then inspect their rectangle, colour or order. Commands are matched to
 * images through the source pointer. Each test builds its own world, so no entities carry over
 * between them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/TestWorld.h"
#include "platform/geometry/Material.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

using namespace platform;

namespace {

UiRect& Layout(Entity& e, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
  return e.Add<UiRect>(anchorMin, anchorMax, pivot, position, size);
}

// Compares edges within 0.001 pixel, since scaling and anchoring are float arithmetic.
void ExpectRect(const Rect& r, Vec2 min, Vec2 max) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f);
  EXPECT_NEAR(r.min.y, min.y, 1e-3f);
  EXPECT_NEAR(r.max.x, max.x, 1e-3f);
  EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

}  // namespace

TEST(UiLayout, AnchorsPivotAndScaleToTheScreen) {
  struct Case {
    const char* what;
    Vec2 aMin, aMax, pivot, pos, size, screen, min, max;
  };
  // Screen y grows downwards and 1280x720 gives scale 1. With equal anchors, size is the extent:
  // centred, 640 - 0.5 * 100 = 590 for the left edge. With split anchors, size is added to the
  // anchor span: 1280 - 40 = 1240 wide, from 20 to 1260. The last case shows that scale follows
  // height: at 1920x720 it stays 1, so the width remains 100 and only the anchor moves to 1920.
  const Case cases[] = {
      {"centred", Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0.f), Vec2(100, 30), Vec2(1280, 720), Vec2(590, 345), Vec2(690, 375)},
      {"top left, pivot at its corner", Vec2(0.f), Vec2(0.f), Vec2(0.f), Vec2(20, 10), Vec2(100, 30), Vec2(1280, 720),
       Vec2(20, 10), Vec2(120, 40)},
      {"bottom right, pivot at its corner", Vec2(1.f), Vec2(1.f), Vec2(1.f), Vec2(-20, -10), Vec2(100, 30), Vec2(1280, 720),
       Vec2(1160, 680), Vec2(1260, 710)},
      {"stretched with a margin", Vec2(0.f), Vec2(1.f), Vec2(0.5f), Vec2(0.f), Vec2(-40, -20), Vec2(1280, 720), Vec2(20, 10),
       Vec2(1260, 710)},
      {"twice the reference size doubles sizes and offsets", Vec2(0.f), Vec2(0.f), Vec2(0.f), Vec2(20, 10), Vec2(100, 30),
       Vec2(2560, 1440), Vec2(40, 20), Vec2(240, 80)},
      {"a wider screen keeps the height scale and moves anchors", Vec2(1.f, 0.f), Vec2(1.f, 0.f), Vec2(1.f, 0.f), Vec2(0.f),
       Vec2(100, 30), Vec2(1920, 720), Vec2(1820, 0), Vec2(1920, 30)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld tw;
    Entity& e = tw.world.CreateEntity();
    ExpectRect(Layout(e, c.aMin, c.aMax, c.pivot, c.pos, c.size).ScreenRect(c.screen), c.min, c.max);
  }
}

TEST(UiLayout, ChildrenLayOutInsideTheirParentsRect) {
  TestWorld tw;
  Entity& panel = tw.world.CreateEntity("panel");
  Layout(panel, Vec2(0.f), Vec2(0.f), Vec2(0.f), Vec2(100, 100), Vec2(400, 200));
  // An entity without a UiRect in between does not break the chain.
  Entity& group = tw.world.CreateEntity("group", &panel);
  Entity& child = tw.world.CreateEntity("child", &group);
  // The panel spans (100, 100) to (500, 300), so the child's anchor is (500, 300). The offset puts
  // its far corner at (490, 290), and its size puts the near one at (440, 270). At double the
  // screen size every edge doubles.
  auto& r = Layout(child, Vec2(1.f), Vec2(1.f), Vec2(1.f), Vec2(-10, -10), Vec2(50, 20));
  ExpectRect(r.ScreenRect(Vec2(1280, 720)), Vec2(440, 270), Vec2(490, 290));
  ExpectRect(r.ScreenRect(Vec2(2560, 1440)), Vec2(880, 540), Vec2(980, 580));
}

TEST(UiImageFill, FillAmountDrawsThatFractionOfTheWidthFromTheLeft) {
  const struct {
    // The last two cases lie outside 0..1 and must clamp to a full and an empty bar.
    float fill, widthFraction;
  } cases[] = {{0.5f, 0.5f}, {0.f, 0.f}, {1.f, 1.f}, {0.25f, 0.25f}, {1.7f, 1.f}, {-0.3f, 0.f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fill);
    TestWorld tw;
    auto& canvas = tw.world.Service<UiCanvas>();
    canvas.SetScreenSize(Vec2(1920, 1080));
    Entity& bar = tw.world.CreateEntity("bar");
    // Must use the size given to the canvas, or the two rectangles would differ in scale. At 1080
    // high the scale is 1.5, so the full bar is 450 wide and a fill of 0.25 draws 112.5.
    const Rect full = Layout(bar, Vec2(0.f, 1.f), Vec2(0.f, 1.f), Vec2(0.f, 1.f), Vec2(30, -30), Vec2(300, 24)).ScreenRect(Vec2(1920, 1080));
    auto& image = bar.Add<UiImage>(Color(0.f, 1.f, 0.f, 1.f));
    image.fillAmount = c.fill;
    tw.RunFrame();
    // The rectangle the renderer is told to fill.
    const UiDrawCommand* cmd = nullptr;
    for (const auto& d : canvas.Commands())
      if (d.source == &image) cmd = &d;
    // Holds for a fill of 0 too: an empty bar still yields a command, with zero width.
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->kind, UiDrawCommand::Kind::Fill);
    EXPECT_FLOAT_EQ(cmd->rect.min.x, full.min.x);
    EXPECT_NEAR(cmd->rect.Width(), full.Width() * c.widthFraction, 1e-3f);
    EXPECT_FLOAT_EQ(cmd->rect.Height(), full.Height());
  }
}

TEST(UiImageFill, MaterialColourTintsTheImageAndHiddenPanelsDrawNothing) {
  TestWorld tw;
  auto& canvas = tw.world.Service<UiCanvas>();
  Entity& panel = tw.world.CreateEntity("panel");
  Entity& icon = tw.world.CreateEntity("icon", &panel);
  icon.Add<UiRect>();
  auto& image = icon.Add<UiImage>(Color(0.5f, 1.f, 1.f, 1.f));
  image.material = std::make_shared<Material>("m", Color(1.f, 0.5f, 0.f, 1.f));
  tw.RunFrame();
  ASSERT_EQ(canvas.Commands().size(), 1u);
  // Image and material colours multiply per channel: 0.5 * 1, 1 * 0.5, 1 * 0.
  EXPECT_EQ(canvas.Commands()[0].color, Color(0.5f, 0.5f, 0.f, 1.f));
  // A shared material changed elsewhere shows on the next frame.
  image.material->SetMainColor(Color(0.f, 1.f, 0.f, 1.f));
  tw.RunFrame();
  EXPECT_EQ(canvas.Commands()[0].color, Color(0.f, 1.f, 0.f, 1.f));
  // Only the parent is switched off; the icon must vanish with it.
  panel.SetActive(false);
  tw.RunFrame();
  EXPECT_TRUE(canvas.Commands().empty());
}

TEST(UiCanvasOrder, ASubtreeDrawsOverItsParentAndUnderEveryLaterRoot) {
  TestWorld tw;
  World& w = tw.world;
  auto image = [&](const char* name, Entity* parent) -> Entity& {
    Entity& e = w.CreateEntity(name, parent);
    e.Add<UiRect>();
    e.Add<UiImage>();
    return e;
  };
  Entity& hud = image("hud", nullptr);
  Entity& bar = image("bar", &hud);
  Entity& panel = image("panel", nullptr);
  Entity& button = image("button", &panel);
  // Made last, under the first root: it still lies beneath the later root and its subtree.
  Entity& message = image("message", &hud);
  auto& canvas = w.Service<UiCanvas>();
  // Building directly is enough here, as the order needs no frame to run.
  canvas.Build();
  std::vector<const void*> order;
  for (const auto& c : canvas.Commands()) order.push_back(c.source);
  std::vector<const void*> want;
  // Depth first, with siblings in creation order. Plain creation order would put message last,
  // above the panel and button.
  for (Entity* e : {&hud, &bar, &message, &panel, &button}) want.push_back(e->Get<UiImage>());
  EXPECT_EQ(order, want);
}
