// What a draw needs to be drawn at all (inside the camera's view volume) and which lights
// it is lit by.
#include <gtest/gtest.h>

#include <array>

#include "platform/core/TestWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Frustum.h"

using namespace platform;

TEST(Frustum, SpheresInsideOrCrossingTheViewAreSeenOthersNot) {
  // The player's two cameras: the head one looking ahead (+Z), and the top-down one high
  // above looking straight down.
  const struct {
    const char* camera;
    Vec3 position, euler;
    float fov, nearClip, farClip;
  } cams[] = {{"head", Vec3(0), Vec3(0), 70.f, 0.05f, 200.f}, {"top down", Vec3(0, 14, 0), Vec3(90, 0, 0), 60.f, 0.1f, 300.f}};
  // Places given in the camera's own frame: x right, y up, z ahead.
  const struct {
    const char* what;
    Vec3 local;
    float radius;
    bool seen;
  } cases[] = {
      {"straight ahead", Vec3(0, 0, 10), 0.5f, true},
      {"behind", Vec3(0, 0, -10), 0.5f, false},
      {"a big one around the eye", Vec3(0, 0, -1), 3.f, true},
      {"beyond the far plane", Vec3(0, 0, 400), 1.f, false},
      {"crossing the far plane", Vec3(0, 0, 199.5f), 1.f, true},
      {"far off to the right", Vec3(30, 0, 10), 1.f, false},
      {"far above", Vec3(0, 30, 10), 1.f, false},
      {"poking in from the right", Vec3(9, 0, 10), 3.f, true},
  };
  const float aspect = 1280.f / 720.f;
  for (const auto& c : cams) {
    TestWorld tw;
    Entity& e = tw.world.CreateEntity("cam");
    e.SetPosition(c.position);
    e.SetEuler(c.euler);
    auto& cam = e.Add<Camera>();
    cam.fieldOfView = c.fov;
    cam.nearClip = c.nearClip;
    cam.farClip = c.farClip;
    const Frustum f(cam.ProjectionMatrix(aspect) * cam.ViewMatrix());
    for (const auto& k : cases) {
      SCOPED_TRACE(std::string(c.camera) + ": " + k.what);
      const Vec3 world = e.Position() + e.Right() * k.local.x + e.Up() * k.local.y + e.Forward() * k.local.z;
      EXPECT_EQ(f.Sees(world, k.radius), k.seen);
    }
  }
}

namespace {

DrawList::LightData Lamp(Vec3 at, float range, float intensity = 1.f) {
  return {Light::Type::Point, at, Vec3(0, -1, 0), Color(1.f), intensity, range, 30.f};
}

}  // namespace

TEST(LightsReaching, DirectionalAlwaysThenLocalOnesInRangeBrightestFirst) {
  DrawList list;
  const Bounds box{Vec3(-1, 0, -1), Vec3(1, 2, 1)};
  list.lights = {
      Lamp(Vec3(0, 1, 9), 5.f),                                                        // 0: 8 away, out of range
      {Light::Type::Directional, Vec3(0, 0, 500), Vec3(0, -1, 0), Color(1.f), 0.3f, 0.f, 0.f},  // 1
      Lamp(Vec3(0, 1, 4), 5.f),                                                        // 2: 3 away, faint there
      Lamp(Vec3(3, 1, 0), 5.f, 2.f),                                                   // 3: 2 away, bright
      {Light::Type::Spot, Vec3(0, 1, -1.5f), Vec3(0, 0, 1), Color(1.f), 1.f, 20.f, 40.f},  // 4: 0.5 away
      Lamp(Vec3(0.5f, 1, 0.5f), 1.f, 0.5f),                                            // 5: inside, dim
  };
  std::array<int, 8> all{};
  ASSERT_EQ(list.LightsReaching(box, all), 5u);
  EXPECT_EQ((std::array<int, 5>{all[0], all[1], all[2], all[3], all[4]}), (std::array<int, 5>{1, 2, 3, 4, 5}))
      << "list order, without the lamp out of reach";

  // With room for three: the directional light, then the two strongest at the box.
  std::array<int, 3> few{};
  ASSERT_EQ(list.LightsReaching(box, few), 3u);
  EXPECT_EQ(few, (std::array<int, 3>{1, 3, 4}));

  // Nothing local in reach: only the directional light is left.
  const Bounds far{Vec3(100, 0, 100), Vec3(101, 1, 101)};
  ASSERT_EQ(list.LightsReaching(far, all), 1u);
  EXPECT_EQ(all[0], 1);
}
