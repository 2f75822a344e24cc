#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "level/WindowJumpScare.h"
#include "platform/geometry/RenderSettings.h"
#include "tests/player/GameFixture.h"

using namespace platform;
using namespace gamefix;

namespace {

// Counts the look ray's calls.
class CountingWindow : public game::WindowJumpScare {
 public:
  int calls = 0;
  void JumpScare() override { ++calls; }
};

constexpr int kInteractiveLayer = 9;

struct LookScene {
  TestWorld tw;
  World& w = tw.world;
  Player p;
  Entity* topDown = nullptr;
  Entity* smallCursor = nullptr;
  Entity* bigCursor = nullptr;
  Entity* light = nullptr;

  // The player stands at the origin facing +Z, its head camera at (0, 1.7, 0).
  explicit LookScene(float fps = 60.f) {
    tw.SetFrameRate(fps);
    EmptyLevel(w);
    Floor(w);
    SpawnPoint(w, {0.f, 0.f, 0.f}, 0.f);
    p = MakePlayer(w);
    p.fps->sprintSpeed = 1.f;
    p.fps->Interactives = LayerMaskOf(kInteractiveLayer);
    topDown = &w.CreateEntity("Top Down View", p.entity);
    smallCursor = &w.CreateEntity("Small Cursor");
    bigCursor = &w.CreateEntity("Big Cursor");
    bigCursor->SetActive(false);
    light = &w.CreateEntity("Flashlight", p.head);
    p.fps->TopDown = Ref<Entity>(*topDown);
    p.fps->SmallCursor = Ref<Entity>(*smallCursor);
    p.fps->BigCursor = Ref<Entity>(*bigCursor);
    p.fps->flashlight = Ref<Entity>(*light);
    Settle(tw, p);
  }
  float Fog() { return w.Service<RenderSettings>().fogDensity; }
  bool InTopDownView() const {
    return topDown->ActiveSelf() && !smallCursor->ActiveSelf() && bigCursor->ActiveSelf() && !light->ActiveSelf();
  }
  bool InNormalView() const {
    return !topDown->ActiveSelf() && smallCursor->ActiveSelf() && !bigCursor->ActiveSelf() && light->ActiveSelf();
  }
  // A thin window pane straight ahead of the head camera, its near face `distance` away.
  Entity& Window(float distance, const std::string& tag = "ScaryWindow", int layer = kInteractiveLayer) {
    Entity& e = w.CreateEntity("Window");
    e.SetPosition({0.f, 1.7f, distance + 0.05f});
    e.Add<BoxCollider>(Vec3(2.f, 2.f, 0.1f));
    e.SetTag(tag);
    e.SetLayer(layer);
    return e;
  }
};

}  // namespace

// Mouse motion is an amount per frame: each frame's is scaled by a fixed 1/60 s, so the
// same hand movement turns the view as far at any frame rate. The stick is a rate: the same
// seconds of deflection turn as far.
TEST(Look, MouseTurnsAsFarForTheSameMotionAndTheStickForTheSameTimeAtAnyFrameRate) {
  constexpr float kSeconds = 0.5f;
  struct Device {
    const char* what;
    // The script line for frame i (1-based) of n.
    std::string (*line)(int i, int n);
    float yaw, pitch;  // expected, degrees
  };
  // The hand moves 360 pixels right and 120 down over the half second, in equal steps.
  const Device mouse{"mouse",
                     [](int i, int n) {
                       std::ostringstream line;
                       line.precision(9);
                       line << "frame " << i << " move " << 360.f / static_cast<float>(n) << " "
                            << 120.f / static_cast<float>(n) << "\n";
                       return line.str();
                     },
                     // 0.1 axis units a pixel, x 1/60 s x rotateSpeed 5 x sensitivity 30.
                     90.f, 30.f};
  // Right stick full right and half up for the half second, then let go.
  const Device stick{"stick",
                     [](int i, int n) {
                       if (i == 1) return std::string("frame 1 axis \"Joystick X\" 1\nframe 1 axis \"Joystick Y\" 0.5\n");
                       if (i == n) return "frame " + std::to_string(n + 1) + " axis \"Joystick X\" 0\nframe " +
                                          std::to_string(n + 1) + " axis \"Joystick Y\" 0\n";
                       return std::string();
                     },
                     // 0.5 s x rotateSpeed 5 x sensitivity 36 x deflection; up looks up.
                     90.f, -45.f};
  for (const Device& d : {mouse, stick}) {
    for (const float fps : {30.f, 60.f, 144.f, 1250.f}) {
      SCOPED_TRACE(std::string(d.what) + " at " + std::to_string(fps) + " fps");
      LookScene s(fps);
      s.p.fps->SetMouseSensitivity(30.f);
      s.p.fps->SetControllerSensitivity(36.f);
      const int n = static_cast<int>(std::lround(fps * kSeconds));
      std::string script;
      for (int i = 1; i <= n; ++i) script += d.line(i, n);
      Script(s.w, script);
      const float yaw0 = Yaw(*s.p.entity);
      s.tw.RunFrames(n + 5);
      EXPECT_NEAR(Yaw(*s.p.entity) - yaw0, d.yaw, 0.05f);
      EXPECT_NEAR(s.p.fps->yRotate, d.pitch, 0.05f);
    }
  }
}

TEST(Look, AMouseAxisValueOfOneTurnsAFixedAmountEachFrame) {
  for (const float fps : {30.f, 60.f, 144.f, 1250.f}) {
    SCOPED_TRACE(fps);
    LookScene s(fps);
    Script(s.w, "frame 1 axis \"Mouse X\" 1\n");
    for (int i = 0; i < 6; ++i) {
      const float before = Yaw(*s.p.entity);
      s.tw.RunFrame();
      EXPECT_NEAR(Yaw(*s.p.entity) - before, 5.f / 60.f, 1e-3f);
    }
  }
}

TEST(Look, YawHasNoLimit) {
  LookScene s;
  s.p.fps->SetMouseSensitivity(40.f);  // 200 degrees per second
  Script(s.w, "frame 1 axis \"Mouse X\" 1\n");
  float turned = 0.f;
  for (int i = 0; i < 150; ++i) {
    const float before = Yaw(*s.p.entity);
    s.tw.RunFrame();
    float d = Yaw(*s.p.entity) - before;
    if (d < -180.f) d += 360.f;
    turned += d;
  }
  EXPECT_GT(turned, 480.f);
}

TEST(Look, PitchIsClampedBetweenMinusEightyFiveAndEightyNine) {
  struct Case {
    float mouseY;  // up positive
    float limit;
  };
  for (const Case c : {Case{1.f, -85.f}, Case{-1.f, 89.f}}) {
    SCOPED_TRACE(c.limit);
    LookScene s;
    s.p.fps->SetMouseSensitivity(20.f);  // 100 degrees per second
    Script(s.w, "frame 1 axis \"Mouse Y\" " + std::to_string(c.mouseY) + "\n");
    s.tw.RunFrames(10);
    // Moving the right way first: up looks up (negative pitch).
    EXPECT_GT(s.p.fps->yRotate * c.limit, 0.f);
    s.tw.RunSeconds(2.0);
    EXPECT_FLOAT_EQ(s.p.fps->yRotate, c.limit);
    EXPECT_NEAR(std::abs(glm::dot(s.p.head->LocalRotation(), Euler(c.limit, 0.f, 0.f))), 1.f, 1e-5f);
  }
}

TEST(Peek, HoldingSwitchesToTheTopDownViewAtOnceAndReleasingSwitchesBack) {
  struct Case {
    const char* hold;
    const char* release;
  };
  for (const Case c : {Case{"mousedown right", "mouseup right"}, Case{"axis SwapCamera 0.8", "axis SwapCamera 0.2"}}) {
    SCOPED_TRACE(c.hold);
    LookScene s;
    s.w.Service<RenderSettings>().fogDensity = 0.05f;
    s.tw.RunFrame();
    EXPECT_TRUE(s.InNormalView());
    EXPECT_FLOAT_EQ(s.Fog(), 0.05f);  // the level's own until the first return

    Script(s.w, std::string("frame 1 ") + c.hold + "\nframe 3 " + c.release + "\n");
    s.tw.RunFrame();
    EXPECT_TRUE(s.InTopDownView());
    EXPECT_TRUE(s.p.fps->holdingCameraSwap);
    EXPECT_FLOAT_EQ(s.Fog(), 0.01f);
    s.tw.RunFrame();
    EXPECT_TRUE(s.InTopDownView());
    s.tw.RunFrame();
    EXPECT_TRUE(s.InNormalView());
    EXPECT_FALSE(s.p.fps->holdingCameraSwap);
    EXPECT_FLOAT_EQ(s.Fog(), 0.1f);
  }
}

TEST(Peek, GatedSwitchWaitsForTheSwapRateButReturnsAtOnce) {
  LookScene s;
  s.p.fps->instantCameraSwap = false;
  s.tw.RunFrame();
  // t counts from the first scripted frame.
  Script(s.w,
         "frame 1 mousedown right\n"
         "frame 10 mouseup right\n"
         "frame 20 mousedown right\n");
  s.tw.RunFrame();
  EXPECT_TRUE(s.InTopDownView()) << "the first peek is not held back";
  s.tw.RunFrames(9);  // released in frame 10
  EXPECT_TRUE(s.InNormalView());
  EXPECT_FLOAT_EQ(s.Fog(), 0.1f);
  const double released = s.w.Now();

  s.tw.RunFrames(10);  // held again from frame 20, a sixth of a second later
  EXPECT_TRUE(s.p.fps->holdingCameraSwap);
  EXPECT_FALSE(s.topDown->ActiveSelf());
  EXPECT_FALSE(s.smallCursor->ActiveSelf());
  EXPECT_TRUE(s.bigCursor->ActiveSelf());
  EXPECT_FALSE(s.light->ActiveSelf());
  EXPECT_FLOAT_EQ(s.Fog(), 0.1f);
  while (s.w.Now() < released + 1.0 - 1e-6) {
    EXPECT_FALSE(s.topDown->ActiveSelf()) << "at " << s.w.Now() - released;
    s.tw.RunFrame();
  }
  s.tw.RunFrames(2);
  EXPECT_TRUE(s.InTopDownView());
  EXPECT_FLOAT_EQ(s.Fog(), 0.01f);
}

TEST(Peek, WhilePeekingThePitchStaysAndNoLookRayIsCastButYawGoesOn) {
  LookScene s;
  auto& window = s.Window(3.f).Add<CountingWindow>();
  s.tw.RunFrame();
  ASSERT_GT(window.calls, 0);  // seen in the normal view

  Script(s.w, "frame 1 mousedown right\nframe 1 axis \"Mouse Y\" 1\nframe 1 axis \"Mouse X\" 0.1\n");
  s.tw.RunFrame();
  const int seen = window.calls;
  const float yaw = Yaw(*s.p.entity);
  s.tw.RunFrames(20);
  EXPECT_EQ(window.calls, seen);
  EXPECT_FLOAT_EQ(s.p.fps->yRotate, 0.f);
  EXPECT_NEAR(Yaw(*s.p.entity) - yaw, 20.f / 60.f * 5.f * 0.1f, 1e-3f);
}

TEST(LookRay, SetsOffAScaryWindowWithinFiveUnitsOnTheInteractiveLayers) {
  struct Case {
    const char* what;
    float distance;
    const char* tag;
    int layer;
    bool setOff;
  };
  for (const Case c : {Case{"4.9 ahead", 4.9f, "ScaryWindow", kInteractiveLayer, true},
                       Case{"5.1 ahead", 5.1f, "ScaryWindow", kInteractiveLayer, false},
                       Case{"other layer", 2.f, "ScaryWindow", 3, false},
                       Case{"untagged", 2.f, "Untagged", kInteractiveLayer, false}}) {
    SCOPED_TRACE(c.what);
    LookScene s;
    auto& window = s.Window(c.distance, c.tag, c.layer).Add<CountingWindow>();
    s.tw.RunFrames(3);
    EXPECT_EQ(window.calls > 0, c.setOff);
  }
}

TEST(LookRay, TheWindowOnTheHitBodysObjectIsSetOffAndATaggedColliderWithoutOneIsIgnored) {
  LookScene s;
  // A pane that is part of a body: the body's object carries the window.
  Entity& frame = s.w.CreateEntity("Window Frame");
  frame.SetPosition({0.f, 1.7f, 3.f});
  auto& body = frame.Add<RigidBody>();
  body.SetKinematic(true);
  auto& window = frame.Add<CountingWindow>();
  Entity& pane = s.w.CreateEntity("Pane", &frame);
  pane.Add<BoxCollider>(Vec3(2.f, 2.f, 0.1f));
  pane.SetTag("ScaryWindow");
  pane.SetLayer(kInteractiveLayer);
  s.tw.RunFrames(3);
  EXPECT_GT(window.calls, 0);

  // A tagged pane nearer, with no window anywhere: it takes the ray, nothing is set off.
  s.Window(1.5f);
  const int before = window.calls;
  s.tw.RunFrames(3);
  EXPECT_EQ(window.calls, before);
}
