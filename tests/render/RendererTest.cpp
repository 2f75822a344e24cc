/*
 * Builds small scenes, runs a frame and reads back the draw list the renderer gathered: which
 * meshes and body parts are drawn, through which camera and under which lights. No pixels are
 * compared. The tests change the world first and run a frame before looking, because the list
 * describes the frame last run. The projection test stands apart and questions a camera directly,
 * without the renderer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "platform/core/TestWorld.h"
#include "platform/geometry/MeshRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinRenderer.h"

using namespace platform;

namespace {

// The world is declared first because the renderer reference is taken from it during construction.
// A fresh fixture per case keeps renderers, cameras and lights from leaking into the next count.
struct Fixture {
  TestWorld tw;
  Renderer& renderer = tw.world.Service<Renderer>();
  std::shared_ptr<const Mesh> box = Mesh::Box();

  // All solids share one box mesh, but each gets its own material, so a change to one's look
  // reaches another only where a test shares the material on purpose.
  MeshRenderer& Solid(const char* name, Entity* parent = nullptr) {
    Entity& e = tw.world.CreateEntity(name, parent);
    return e.Add<MeshRenderer>(box, std::make_shared<Material>());
  }
  // Hands out a reference to the renderer's list, not a copy. Call it again after changing the
  // scene rather than relying on a reference from an earlier frame.
  const DrawList& Frame() {
    tw.RunFrame();
    return renderer.Frame();
  }
};

}  // namespace

TEST(DrawList, DisabledRenderersAndInactiveEntitiesAreNotDrawn) {
  const struct {
    const char* what;
    std::function<void(MeshRenderer&, Entity& room, bool on)> toggle;
  } ways[] = {
      {"renderer disabled", [](MeshRenderer& r, Entity&, bool on) { r.SetEnabled(on); }},
      {"its entity inactive", [](MeshRenderer& r, Entity&, bool on) { r.entity().SetActive(on); }},
      {"a parent inactive", [](MeshRenderer&, Entity& room, bool on) { room.SetActive(on); }},
  };
  // Each way is switched off and on again. The count of 1 beforehand shows that the later 0 comes
  // from the switch, and the second crate shows that the rest of the list survives it.
  for (const auto& w : ways) {
    SCOPED_TRACE(w.what);
    Fixture s;
    Entity& room = s.tw.world.CreateEntity("room");
    MeshRenderer& crate = s.Solid("crate", &room);
    MeshRenderer& other = s.Solid("other");
    EXPECT_EQ(s.Frame().CountFrom(&crate), 1u);
    w.toggle(crate, room, false);
    EXPECT_EQ(s.Frame().CountFrom(&crate), 0u);
    EXPECT_EQ(s.Frame().CountFrom(&other), 1u);
    w.toggle(crate, room, true);
    EXPECT_EQ(s.Frame().CountFrom(&crate), 1u);
  }
}

TEST(DrawList, ItemsCarryTheWorldPoseAndTheMaterialsTintProperty) {
  Fixture s;
  Entity& parent = s.tw.world.CreateEntity("parent");
  parent.SetPosition(Vec3(10, 0, 0));
  MeshRenderer& wall = s.Solid("wall", &parent);
  wall.entity().SetLocalPosition(Vec3(0, 2, 0));
  auto mat = std::make_shared<Material>("Wall", Color(1.f));
  // Names the property that supplies the drawn colour. The material was made white, so an item
  // that took the base colour instead would show 1, 1, 1 rather than 0.2, 0.4, 0.6.
  mat->tintProperty = "_WallColor";
  mat->SetColor("_WallColor", Color(0.2f, 0.4f, 0.6f, 1.f));
  mat->emission = Color(1, 0, 0, 1);
  wall.material = mat;
  // Two renderers sharing one material both follow a change to it.
  MeshRenderer& twin = s.Solid("twin");
  twin.material = mat;
  // Set after both renderers hold the material; a renderer that had copied it on assignment would
  // miss this.
  mat->unlit = true;
  const DrawList& f = s.Frame();
  ASSERT_EQ(f.items.size(), 2u);
  for (const auto& item : f.items) {
    EXPECT_EQ(item.color, Color(0.2f, 0.4f, 0.6f, 1.f));
    EXPECT_EQ(item.emission, Color(1, 0, 0, 1));
    EXPECT_TRUE(item.unlit);
  }
  // The last matrix column is the position: the parent's (10, 0, 0) plus the local (0, 2, 0). The
  // first item is the wall, as it was created before its twin.
  EXPECT_EQ(Vec3(f.items[0].model[3]), Vec3(10, 2, 0));
}

TEST(DrawList, MeshUnderAParentScaledToZeroIsNotDrawn) {
  Fixture s;
  Entity& bone = s.tw.world.CreateEntity("LeftArm");
  MeshRenderer& glove = s.Solid("glove", &bone);
  glove.entity().SetLocalPosition(Vec3(0.f, -0.5f, 0.f));
  MeshRenderer& flat = s.Solid("flat");
  // Guards against a test for zero that is too coarse: one thin axis must not count as vanished.
  flat.entity().SetLocalScale(Vec3(2.f, 0.01f, 2.f));  // thin, not gone
  EXPECT_EQ(s.Frame().CountFrom(&glove), 1u);
  // Only the bone is scaled; the glove keeps its own scale and must vanish through its parent.
  bone.SetLocalScale(Vec3(0.f));
  const DrawList& f = s.Frame();
  EXPECT_EQ(f.CountFrom(&glove), 0u);
  EXPECT_EQ(f.CountFrom(&flat), 1u);
  for (const auto& item : f.items)
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(item.model[c][r]));
  // Scaling back must bring the glove back, so being hidden is not remembered from the earlier
  // frame.
  bone.SetLocalScale(Vec3(1.f));
  EXPECT_EQ(s.Frame().CountFrom(&glove), 1u);
}

TEST(SkinRendererDraw, ABoneScaledToZeroVanishesWithItsChildren) {
  Fixture s;
  Entity& body = s.tw.world.CreateEntity("body");
  Entity& hips = s.tw.world.CreateEntity("Hips", &body);
  Entity& spine = s.tw.world.CreateEntity("Spine", &hips);
  Entity& head = s.tw.world.CreateEntity("Head", &spine);
  Entity& arm = s.tw.world.CreateEntity("LeftArm", &spine);
  Entity& hand = s.tw.world.CreateEntity("LeftHand", &arm);
  spine.SetLocalPosition(Vec3(0, 0.3f, 0));
  head.SetLocalPosition(Vec3(0, 0.6f, 0));
  arm.SetLocalPosition(Vec3(-0.3f, 0.4f, 0));
  hand.SetLocalPosition(Vec3(-0.4f, 0, 0));
  auto& skin = body.Add<SkinRenderer>();
  // Bones and meshes are matched by index. The mesh list below may be shorter and may hold nulls:
  // only index 2, the head, has its own mesh, yet all five bones are drawn.
  skin.bones = {&hips, &spine, &head, &arm, &hand};
  auto headMesh = Mesh::Sphere(0.2f);
  skin.boneMeshes = {nullptr, nullptr, headMesh};
  const DrawList& f = s.Frame();
  ASSERT_EQ(f.CountFrom(&skin), 5u);
  // Each part sits at its bone and the head draws its own mesh.
  EXPECT_EQ(f.items[2].mesh, headMesh);
  // Items follow the order of the bone list, so index 2 is the head here too.
  EXPECT_EQ(Vec3(f.items[2].model[3]), head.Position());

  // The hand keeps its own scale but inherits zero from the arm, so two of the five parts go and
  // three stay.
  arm.SetLocalScale(Vec3(0.f));  // a shot-off arm
  const DrawList& g = s.Frame();
  EXPECT_EQ(g.CountFrom(&skin), 3u);
  for (const auto& item : g.items) {
    EXPECT_NE(Vec3(item.model[3]), arm.Position());
    EXPECT_NE(Vec3(item.model[3]), hand.Position());
  }
  // A destroyed bone leaves the rest drawn.
  s.tw.world.Destroy(head);
  // A destroyed entity is removed only at the end of a frame, so this one is run first and its
  // list ignored. The next count is 2: hips and spine.
  s.Frame();
  EXPECT_EQ(s.Frame().CountFrom(&skin), 2u);
  skin.SetEnabled(false);
  EXPECT_EQ(s.Frame().CountFrom(&skin), 0u);
}

TEST(CameraChoice, TheMostRecentlyEnabledActiveCameraDraws) {
  Fixture s;
  // With no camera in the world, the frame still runs and reports null.
  EXPECT_EQ(s.Frame().camera, nullptr);
  auto& menuCam = s.tw.world.CreateEntity("menu").Add<Camera>();
  auto& headCam = s.tw.world.CreateEntity("head").Add<Camera>();
  s.tw.RunFrame();
  EXPECT_EQ(s.renderer.Frame().camera, &headCam);
  // Switching off and on makes this camera the latest enabled, though it was created first. Once
  // its entity goes inactive, the choice falls back to the head camera, which was never touched.
  menuCam.SetEnabled(false);
  menuCam.SetEnabled(true);
  EXPECT_EQ(s.Frame().camera, &menuCam);
  menuCam.entity().SetActive(false);
  EXPECT_EQ(s.Frame().camera, &headCam);
  EXPECT_EQ(s.renderer.Frame().eye, headCam.entity().Position());
}

TEST(CameraProjection, LeftHandedScreenSides) {
  TestWorld tw;
  Entity& e = tw.world.CreateEntity("cam");
  auto& cam = e.Add<Camera>();
  const Vec2 screen(1280, 720);
  const struct {
    const char* what;
    Vec3 eyeRotation;  // pitch, yaw, roll
    Vec3 point;
    bool right, above, visible;
  } cases[] = {
      {"+X is right", Vec3(0), Vec3(1, 0, 5), true, false, true},
      {"+Y is up", Vec3(0), Vec3(-1, 1, 5), false, true, true},
      {"behind is not visible", Vec3(0), Vec3(0, 0, -5), false, false, false},
      // Turned 90 degrees right, the camera faces +X; +Z is then on its left.
      {"turned right, +Z on the left", Vec3(0, 90, 0), Vec3(5, 0, 1), false, false, true},
      // Pitched down, a point straight ahead on the ground lies above the centre.
      {"pitched down, the far floor rises", Vec3(30, 0, 0), Vec3(0, 0, 10), false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    e.SetEuler(c.eyeRotation);
    const Vec3 p = cam.WorldToScreenPoint(c.point, screen);
    // The z of the result is the depth ahead of the camera, so its sign tells front from behind.
    EXPECT_EQ(p.z > 0.f, c.visible);
    // The side of the screen means nothing for a point behind the eye, so that row's other two
    // flags are not read.
    if (!c.visible) continue;
    // The centre of a 1280 by 720 screen is (640, 360), and y grows downwards, so above means a
    // smaller y. A point on a centre line counts as neither right nor above.
    EXPECT_EQ(p.x > 640.f, c.right);
    EXPECT_EQ(p.y < 360.f, c.above);
  }
  // The forward axis projects to the centre with depth equal to the distance.
  e.SetEuler(Vec3(0));
  const Vec3 centre = cam.WorldToScreenPoint(Vec3(0, 0, 7), screen);
  EXPECT_NEAR(centre.x, 640.f, 1e-3f);
  EXPECT_NEAR(centre.y, 360.f, 1e-3f);
  EXPECT_NEAR(centre.z, 7.f, 1e-4f);
}

TEST(Lights, DisabledOnesAreOffAndTheNearestFitTheLimit) {
  Fixture s;
  // Stays at the origin, so a lamp's z is also its distance from the eye.
  auto& cam = s.tw.world.CreateEntity("cam").Add<Camera>();
  (void)cam;
  auto& sun = s.tw.world.CreateEntity("sun").Add<Light>(Light::Type::Directional);
  sun.entity().SetPosition(Vec3(0, 0, 1000));  // far away, but directional: always kept
  std::vector<Light*> lamps;
  for (int i = 0; i < 30; ++i) {
    Entity& e = s.tw.world.CreateEntity("lamp");
    // Runs from z = 90 down to 3. Keeping simply the first lamps created would leave the far ones
    // and fail the distance check.
    e.SetPosition(Vec3(0, 0, static_cast<float>(30 - i) * 3.f));  // created far to near
    lamps.push_back(&e.Add<Light>(Light::Type::Point, Color(1.f), 1.f, 5.f));
  }
  // Stands at the origin, nearer than any lamp, so its absence from the list can only come from
  // being disabled, not from the limit.
  auto& flashlight = s.tw.world.CreateEntity("flash").Add<Light>(Light::Type::Spot);
  flashlight.SetEnabled(false);
  const DrawList& f = s.Frame();
  ASSERT_EQ(f.lights.size(), Renderer::kMaxLights);
  EXPECT_EQ(f.lights[0].type, Light::Type::Directional);
  float farthest = 0.f;
  for (const auto& l : f.lights) {
    EXPECT_NE(l.type, Light::Type::Spot);
    if (l.type == Light::Type::Point) farthest = std::max(farthest, l.position.z);
  }
  // The 15 nearest lamps stand at z = 3 ... 45.
  EXPECT_FLOAT_EQ(farthest, 45.f);
  flashlight.SetEnabled(true);
  // With the lamps gone there is room to spare, and just the sun and the flashlight remain, in
  // that order.
  for (Light* l : lamps) l->entity().SetActive(false);
  const DrawList& g = s.Frame();
  ASSERT_EQ(g.lights.size(), 2u);
  EXPECT_EQ(g.lights[1].type, Light::Type::Spot);
  EXPECT_EQ(g.lights[1].direction, flashlight.entity().Forward());
}
