/*
 * Drives the on-screen touch controls through SDL finger events and reads them back as the same
 * named axes and buttons that keys and mouse feed. Where a finger lands decides its role: a
 * button, the move stick on the left half or the look area on the right half. The finger id ties
 * later motion and release to that role. Results are read after a frame, and the Overlay service
 * shows what was drawn.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/TestWorld.h"
#include "platform/geometry/Overlay.h"
#include "platform/input/Input.h"

using namespace platform;

namespace {

// SDL gives touch positions as fractions of the window, 0 to 1, with y downwards.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// The screen is 1000 by 500, so 0.01 is 10 pixels across but 5 pixels down. `tw` has to stay the
// first member, since the two references are taken from its world.
struct TouchFixture : ::testing::Test {
  TestWorld tw;
  Overlay& overlay = tw.world.Service<Overlay>();
  Input& in = tw.world.Service<Input>();
  void SetUp() override {
    in.SetScreenSize(Vec2(1000, 500));
    tw.RunFrame();
  }
  Vec2 Centre(TouchControls::Button b) { return TouchControls::LayoutOf(b).centre; }
};

}  // namespace

TEST_F(TouchFixture, LeftHalfIsAMoveStickFromWhereTheFingerLands) {
  EXPECT_TRUE(overlay.Shapes().empty()) << "no touch controls before the first touch";
  in.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.2f, 0.6f));
  // Stick travel is 0.12 of the height = 60 px: 30 px up is half forward.
  in.HandleEvent(Finger(SDL_FINGERMOTION, 1, 0.2f, 0.6f - 30.f / 500.f));
  tw.RunFrame();
  EXPECT_NEAR(in.Axis("Vertical"), 0.5f, 1e-4f);
  EXPECT_NEAR(in.Axis("Horizontal"), 0.f, 1e-4f);
  EXPECT_FALSE(overlay.Shapes().empty());
  // Far to the lower right: full deflection, never more.
  in.HandleEvent(Finger(SDL_FINGERMOTION, 1, 0.2f + 300.f / 1000.f, 0.6f + 300.f / 500.f));
  tw.RunFrame();
  // The finger is 300 px right and 300 px down, far past the 60 px of travel. The direction is
  // kept and the length cut to 1, which leaves 0.7071 on each axis.
  EXPECT_NEAR(in.Axis("Horizontal"), std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(in.Axis("Vertical"), -std::sqrt(0.5f), 1e-4f);
  // The finger lifts away from where it landed; the stick must still return to zero.
  in.HandleEvent(Finger(SDL_FINGERUP, 1, 0.5f, 1.f));
  tw.RunFrame();
  EXPECT_EQ(in.Axis("Horizontal"), 0.f);
  EXPECT_EQ(in.Axis("Vertical"), 0.f);
}

TEST_F(TouchFixture, RightHalfLooksLikeTheMouse) {
  in.HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.6f, 0.2f));
  in.HandleEvent(Finger(SDL_FINGERMOTION, 7, 0.62f, 0.16f));  // 20 px right, 20 px up
  tw.RunFrame();
  // A drag counts like mouse movement, 0.1 per pixel: 0.02 of 1000 and 0.04 of 500 are both 20 px,
  // hence 2.
  EXPECT_NEAR(in.Axis("Mouse X"), 2.f, 1e-3f);
  EXPECT_NEAR(in.Axis("Mouse Y"), 2.f, 1e-3f);
  EXPECT_EQ(in.Axis("Vertical"), 0.f);
  tw.RunFrame();  // a finger at rest does not keep turning
  EXPECT_EQ(in.Axis("Mouse X"), 0.f);
}

TEST_F(TouchFixture, ButtonsHoldTheirNamedInputs) {
  struct Case {
    TouchControls::Button button;
    const char* input;
  };
  const Case cases[] = {{TouchControls::Button::Fire, "Fire1"},
                        {TouchControls::Button::Jump, "Jump"},
                        {TouchControls::Button::Reload, "Reload"},
                        {TouchControls::Button::NextWeapon, "NextWeapon"},
                        {TouchControls::Button::Pause, "Pause"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const Vec2 at = Centre(c.button);
    in.HandleEvent(Finger(SDL_FINGERDOWN, 3, at.x, at.y));
    tw.RunFrame();
    EXPECT_TRUE(in.Pressed(c.input));
    EXPECT_TRUE(in.Held(c.input));
    EXPECT_EQ(in.Axis("Mouse X"), 0.f) << "a button finger does not look";
    // A 10 px slide would read as 1 on Mouse X if this finger were looking.
    in.HandleEvent(Finger(SDL_FINGERMOTION, 3, at.x + 0.01f, at.y));
    tw.RunFrame();
    EXPECT_TRUE(in.Held(c.input));
    EXPECT_FALSE(in.Pressed(c.input));
    EXPECT_EQ(in.Axis("Mouse X"), 0.f);
    in.HandleEvent(Finger(SDL_FINGERUP, 3, at.x, at.y));
    tw.RunFrame();
    EXPECT_TRUE(in.Released(c.input));
  }
  // A quick tap between frames still fires once.
  const Vec2 fire = Centre(TouchControls::Button::Fire);
  in.HandleEvent(Finger(SDL_FINGERDOWN, 4, fire.x, fire.y));
  // Down and up both arrive before a frame runs, so the press has to be remembered until the next
  // one.
  in.HandleEvent(Finger(SDL_FINGERUP, 4, fire.x, fire.y));
  tw.RunFrame();
  EXPECT_TRUE(in.Pressed("Fire1"));
}

TEST_F(TouchFixture, StickAndLookAndFireAtOnce) {
  const Vec2 fire = Centre(TouchControls::Button::Fire);
  // Three ids are down together; none may take over or disturb another's axis.
  in.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.2f, 0.6f));
  in.HandleEvent(Finger(SDL_FINGERMOTION, 1, 0.2f + 0.06f, 0.6f));  // 60 px right: full
  in.HandleEvent(Finger(SDL_FINGERDOWN, 2, 0.6f, 0.3f));
  in.HandleEvent(Finger(SDL_FINGERMOTION, 2, 0.59f, 0.3f));  // 10 px left
  in.HandleEvent(Finger(SDL_FINGERDOWN, 3, fire.x, fire.y));
  tw.RunFrame();
  EXPECT_NEAR(in.Axis("Horizontal"), 1.f, 1e-4f);
  EXPECT_NEAR(in.Axis("Mouse X"), -1.f, 1e-3f);
  EXPECT_TRUE(in.Held("Fire1"));
  // Drawn: five buttons with labels, and the stick's base and knob.
  int circles = 0;
  // The comparison adds 1 for a circle and 0 for other shapes, such as the labels.
  for (const auto& s : overlay.Shapes()) circles += s.kind == Overlay::Kind::Circle;
  EXPECT_EQ(circles, TouchControls::kButtonCount + 2);
}
