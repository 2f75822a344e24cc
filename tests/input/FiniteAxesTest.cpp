/*
 * Feeds Input overflowing, infinite and NaN values from mouse, wheel, fingers, pad and scripts,
 * and checks that what it reads back stays usable. In the table test every case gets its own
 * world, is fed after one frame has run, and is read after each of the next two. The other test
 * mixes good and broken values and compares exact totals, so that dropping a bad report without
 * losing its neighbours is covered too.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/core/TestWorld.h"
#include "platform/input/Input.h"

using namespace platform;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Finite by itself: it takes a sum of two, or a scale factor, to turn it into infinity.
constexpr float kMax = std::numeric_limits<float>::max();

// The amount goes into preciseY, the float field, since an integer field could hold neither
// infinity nor NaN.
SDL_Event Wheel(float y) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.preciseY = y;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  return e;
}
// SDL gives finger positions as fractions of the window, so on the 1000 by 500 screen set below
// (0.2, 0.6) is the point (200, 300).
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
// ASSERT_TRUE needs a function returning void, so a bad script is recorded as a failure and an
// empty script is returned rather than dereferencing nothing.
InputScript Script(const char* text) {
  std::string err;
  auto s = InputScript::Parse(text, &err);
  EXPECT_TRUE(s) << err;
  return s ? *s : InputScript{};
}

}  // namespace

// Whatever the devices report or add up to in a frame, every axis reads a finite number
// within its bound: 1 for the stick, key and trigger axes, kAxisLimit for the others.
TEST(FiniteAxes, DeviceSumsStayFiniteAndBounded) {
  struct Case {
    const char* what;
    std::function<void(Input&)> feed;
  };
  const Case cases[] = {
      {"mouse motion past float range", [](Input& in) {
         // Each motion is finite; only their sum leaves float range, to plus infinity in x and
         // minus infinity in y.
         in.AddMouseMotion(Vec2(kMax, -kMax));
         in.AddMouseMotion(Vec2(kMax, -kMax));
       }},
      {"motion that is not finite", [](Input& in) {
         // NaN plus 5 is still NaN, so a good motion that follows cannot repair a total that took
         // in the bad one.
         in.AddMouseMotion(Vec2(kNaN, kInf));
         in.AddMouseMotion(Vec2(5.f, 5.f));
       }},
      {"many large motions in one frame", [](Input& in) {
         // 1000 times 2e9 is 2e12, far inside float range, so this case is about the bound and not
         // about overflow.
         for (int i = 0; i < 1000; ++i) in.AddMouseMotion(Vec2(2e9f, 2e9f));
       }},
      {"wheel past float range", [](Input& in) {
         in.HandleEvent(Wheel(kMax));
         in.HandleEvent(Wheel(kMax));
       }},
      {"wheel that is not finite", [](Input& in) {
         in.HandleEvent(Wheel(kInf));
         in.HandleEvent(Wheel(kNaN));
       }},
      {"stick finger moved to NaN", [](Input& in) {
         // The finger lands at a good position first, so the NaN arrives as the motion of a finger
         // already down.
         in.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.2f, 0.6f));
         in.HandleEvent(Finger(SDL_FINGERMOTION, 1, kNaN, kNaN));
       }},
      {"look finger moved past float range", [](Input& in) {
         // 3e38 is a finite fraction, but multiplied by a width of 1000 it would exceed the
         // largest float, about 3.4e38.
         in.HandleEvent(Finger(SDL_FINGERDOWN, 2, 0.6f, 0.2f));
         in.HandleEvent(Finger(SDL_FINGERMOTION, 2, 3e38f, -3e38f));
       }},
      {"finger landing at infinity", [](Input& in) { in.HandleEvent(Finger(SDL_FINGERDOWN, 3, kInf, 0.5f)); }},
      {"screen size NaN, then a stick finger", [](Input& in) {
         in.SetScreenSize(Vec2(kNaN, kNaN));
         in.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.2f, 0.6f));
         in.HandleEvent(Finger(SDL_FINGERMOTION, 1, 0.25f, 0.5f));
       }},
      {"script mouse axis on top of device motion", [](Input& in) {
         // 1000000 is the largest value the parser accepts. Script frame 1 is the next frame run,
         // so both sources meet in the same frame.
         in.UseScript(Script("frame 1 axis \"Mouse X\" 1000000\nframe 1 axis \"Mouse Y\" -1000000"));
         in.AddMouseMotion(Vec2(1e7f, 1e7f));
       }},
      {"script motion summed over many lines", [](Input& in) {
         // Every line is within the parser's limit, but 200 of them add up to 2e8 in one frame.
         std::string text;
         for (int i = 0; i < 200; ++i) text += "frame 1 move 1000000 1000000\nframe 1 scroll -1000000\n";
         in.UseScript(Script(text.c_str()));
       }},
      {"pad axes that are not finite", [](Input& in) {
         in.SetPadAxis(PadAxis::RightX, kNaN);
         in.SetPadAxis(PadAxis::LeftY, -kInf);
         in.SetPadAxis(PadAxis::LeftTrigger, kInf);
       }},
  };
  struct Bound {
    const char* axis;
    float limit;
  };
  const Bound bounds[] = {{"Horizontal", 1.f},      {"Vertical", 1.f},
                          {"Joystick X", 1.f},      {"Joystick Y", 1.f},
                          {"SwapCamera", 1.f},      {"Mouse X", Input::kAxisLimit},
                          {"Mouse Y", Input::kAxisLimit}, {"Mouse ScrollWheel", Input::kAxisLimit}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh world per case keeps a NaN left behind by one case from failing the next.
    TestWorld tw;
    auto& in = tw.world.Service<Input>();
    in.SetScreenSize(Vec2(1000, 500));
    tw.RunFrame();
    c.feed(in);
    // The second frame has no new input and catches a broken value carried over from the first.
    for (int frame = 0; frame < 2; ++frame) {
      tw.RunFrame();
      for (const auto& b : bounds) {
        const float v = in.Axis(b.axis);
        EXPECT_TRUE(std::isfinite(v)) << b.axis << " = " << v;
        EXPECT_LE(std::abs(v), b.limit) << b.axis;
      }
      // Positions and sizes have no fixed bound here, so they are only required to be finite.
      EXPECT_TRUE(std::isfinite(in.MousePosition().x) && std::isfinite(in.MousePosition().y));
      EXPECT_TRUE(std::isfinite(in.Touch().Stick().x) && std::isfinite(in.Touch().Stick().y));
      EXPECT_TRUE(std::isfinite(in.ScreenSize().x) && std::isfinite(in.ScreenSize().y));
    }
  }
}

// A device that reports a broken value once goes on counting its good ones.
TEST(FiniteAxes, ABrokenValueIsDroppedAndTheRestStillCounts) {
  TestWorld tw;
  auto& in = tw.world.Service<Input>();
  in.SetScreenSize(Vec2(1000, 500));
  tw.RunFrame();
  in.AddMouseMotion(Vec2(10.f, 0.f));
  in.AddMouseMotion(Vec2(kNaN, 0.f));
  in.AddMouseMotion(Vec2(10.f, -20.f));
  in.HandleEvent(Wheel(kInf));
  in.HandleEvent(Wheel(1.f));
  in.SetMousePosition(Vec2(320, 200));
  // A position is replaced, not summed: one broken coordinate must refuse the pair, or the good y
  // of 5 would overwrite 200.
  in.SetMousePosition(Vec2(kNaN, 5.f));
  tw.RunFrame();
  // The good motions add up to (20, -20). The axes read a tenth of that with y turned round, hence
  // 2 and 2.
  EXPECT_FLOAT_EQ(in.Axis("Mouse X"), 2.f);
  EXPECT_FLOAT_EQ(in.Axis("Mouse Y"), 2.f);
  EXPECT_FLOAT_EQ(in.Axis("Mouse ScrollWheel"), 0.1f);
  EXPECT_EQ(in.MousePosition(), Vec2(320, 200));
  EXPECT_EQ(in.ScreenSize(), Vec2(1000, 500));
  in.SetScreenSize(Vec2(kInf, 500));
  EXPECT_EQ(in.ScreenSize(), Vec2(1000, 500));
}
