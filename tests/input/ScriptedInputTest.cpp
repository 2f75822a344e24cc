/*
 * Runs scripts and direct device calls through Input in a TestWorld and checks, frame by frame,
 * what game code reads. Input is collected between frames and then stays fixed for a whole frame,
 * so the tests set something, run a frame and read the result. Expected values are written as one
 * entry per frame, counted from the frame after UseScript.
 */
#include <gtest/gtest.h>

#include "platform/core/TestWorld.h"
#include "platform/input/Input.h"

using namespace platform;

namespace {

// What one component saw of a button in each frame: "p" pressed, "h" held, "r" released.
template <int N>
struct Watch : Component {
  // Each N makes a separate component type with its own place in the frame, so Watch<-100> and
  // Watch<100> can stand on either side of LatePress.
  static constexpr int kOrder = N;
  std::string button;
  std::vector<std::string> seen;
  explicit Watch(std::string b) : button(std::move(b)) {}
  void OnFrame() override {
    auto& in = world().Service<Input>();
    // Letters are added in a fixed order, so a button going down reads "ph", and "-" marks a frame
    // with nothing.
    std::string s;
    if (in.Pressed(button)) s += 'p';
    if (in.Held(button)) s += 'h';
    if (in.Released(button)) s += 'r';
    seen.push_back(s.empty() ? "-" : s);
  }
};

// Presses a key in the middle of the frame, as an event arriving late would.
struct LatePress : Component {
  static constexpr int kOrder = 0;
  // frameCount is 1 in the first frame, so this is the second entry of a Watch list.
  uint64_t atFrame = 2;
  void OnFrame() override {
    if (world().Time().frameCount == atFrame) world().Service<Input>().SetKey(Key::Space, true);
  }
};

InputScript Script(const char* text) {
  std::string err;
  auto s = InputScript::Parse(text, &err);
  EXPECT_TRUE(s) << err;
  return s ? *s : InputScript{};
}

}  // namespace

TEST(ScriptedInput, PressIsPressedForOneFrameAndHeldUntilRelease) {
  TestWorld tw;
  auto& w = tw.world.CreateEntity().Add<Watch<0>>("Jump");
  tw.world.Service<Input>().UseScript(Script("frame 3 press Jump\nframe 6 release Jump\nframe 8 tap Jump"));
  tw.RunFrames(9);
  // Frame 3 presses, 4 and 5 only hold, and 6 reports the release with the button no longer held.
  // The tap in frame 8 needs no release line: it lets go by itself in frame 9.
  const std::vector<std::string> want = {"-", "-", "ph", "h", "h", "r", "-", "ph", "r"};
  EXPECT_EQ(w.seen, want);
  EXPECT_TRUE(tw.world.Service<Input>().ScriptFinished());
}

TEST(ScriptedInput, EveryoneInAFrameSeesTheSameValues) {
  TestWorld tw;
  auto& early = tw.world.CreateEntity().Add<Watch<-100>>("Jump");
  auto& late = tw.world.CreateEntity().Add<Watch<100>>("Jump");
  // Relies on Space being bound to "Jump". The key is never let go, so the last entry stays "h".
  tw.world.CreateEntity().Add<LatePress>();
  tw.RunFrames(4);
  // Space went down in the middle of frame 2: nobody sees it until frame 3, then all do.
  const std::vector<std::string> want = {"-", "-", "ph", "h"};
  EXPECT_EQ(early.seen, want);
  EXPECT_EQ(late.seen, want);
}

TEST(ScriptedInput, TapBetweenTwoFramesCountsAsOnePress) {
  TestWorld tw;
  auto& in = tw.world.Service<Input>();
  tw.RunFrame();
  // Both changes land before the next frame, so looking only at the key's final state would find
  // it up and lose the press.
  in.SetKey(Key::R, true);
  in.SetKey(Key::R, false);
  in.SetMouseButton(0, true);
  in.SetMouseButton(0, false);
  tw.RunFrame();
  EXPECT_TRUE(in.KeyPressed(Key::R));
  // The key is already up here, but a tap is shown as held for one full frame.
  EXPECT_TRUE(in.KeyHeld(Key::R));
  EXPECT_TRUE(in.Pressed("Reload"));
  EXPECT_TRUE(in.MousePressed(0));
  EXPECT_TRUE(in.Pressed("Fire1"));
  // The release waits for this frame, so press and release are never reported together.
  tw.RunFrame();
  EXPECT_FALSE(in.KeyHeld(Key::R));
  EXPECT_TRUE(in.KeyReleased(Key::R));
  EXPECT_TRUE(in.Released("Reload"));
  EXPECT_TRUE(in.Released("Fire1"));
  EXPECT_FALSE(in.MouseHeld(0));
}

TEST(ScriptedInput, AxesFollowTheTimelineByFrameAndByTime) {
  TestWorld tw(1, 10.f);  // 0.1 s frames
  auto& in = tw.world.Service<Input>();
  tw.RunFrames(5);  // the timeline starts at UseScript, not at the world's start
  // Frame 1 is at time 0, so with 0.1 s frames 'at 0.2' takes effect in frame 3, the third row
  // below.
  in.UseScript(Script(
      "at 0 axis Vertical 1\n"
      "at 0.2 axis Horizontal -0.5\n"
      "frame 4 axis Vertical 0\n"
      "frame 4 axis Horizontal 3\n"  // clamped
      "frame 5 move 10 -20\n"
      "frame 6 cursor 320 200\n"
      "frame 6 scroll 2\n"
      "frame 7 axis Lean 0.7\n"
      "frame 7 axis \"Joystick X\" 0.5\n"));
  struct Row {
    float vertical, horizontal, mouseX, mouseY, wheel;
  };
  // Stick axes keep their value until another line changes it, while mouse motion and wheel last
  // one frame. In row 4 the 3 is clamped to 1; in row 5 a move of 10 and -20 reads as 1 and 2; in
  // row 6 two notches read as 0.2.
  const Row want[] = {
      {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, -0.5f, 0, 0, 0}, {0, 1, 0, 0, 0},
      {0, 1, 1, 2, 0},  // mouse motion is per frame; up is positive
      {0, 1, 0, 0, 0.2f},
  };
  for (int f = 0; f < 6; ++f) {
    tw.RunFrame();
    SCOPED_TRACE("frame " + std::to_string(f + 1));
    EXPECT_FLOAT_EQ(in.Axis("Vertical"), want[f].vertical);
    EXPECT_FLOAT_EQ(in.Axis("Horizontal"), want[f].horizontal);
    EXPECT_FLOAT_EQ(in.Axis("Mouse X"), want[f].mouseX);
    EXPECT_FLOAT_EQ(in.Axis("Mouse Y"), want[f].mouseY);
    EXPECT_FLOAT_EQ(in.Axis("Mouse ScrollWheel"), want[f].wheel);
  }
  EXPECT_EQ(in.MousePosition(), Vec2(320, 200));
  tw.RunFrame();
  EXPECT_FLOAT_EQ(in.Axis("Lean"), 0.7f);  // names the table does not know pass through
  // A name set as an axis also answers as a button: 0.7 counts as held.
  EXPECT_TRUE(in.Held("Lean"));
  EXPECT_FLOAT_EQ(in.Axis("Joystick X"), 0.5f);
}

TEST(ScriptedInput, KeyTapAndClickLastOneFrame) {
  TestWorld tw;
  auto& in = tw.world.Service<Input>();
  in.UseScript(Script("frame 2 key Space\nframe 2 click 1\nframe 3 keydown W\nframe 5 keyup W"));
  std::vector<int> space, right, w;
  for (int f = 0; f < 6; ++f) {
    tw.RunFrame();
    // Packs two flags into one number: 11 is pressed and held, 1 is held only, 0 is neither.
    space.push_back(in.KeyPressed(Key::Space) * 10 + in.KeyHeld(Key::Space));
    right.push_back(in.MousePressed(1) * 10 + in.MouseHeld(1));
    w.push_back(in.KeyPressed(Key::W) * 10 + in.KeyHeld(Key::W));
  }
  EXPECT_EQ(space, (std::vector<int>{0, 11, 0, 0, 0, 0}));
  EXPECT_EQ(right, (std::vector<int>{0, 11, 0, 0, 0, 0}));
  // Down in frame 3, still held in 4, and up from frame 5 on.
  EXPECT_EQ(w, (std::vector<int>{0, 0, 11, 1, 0, 0}));
  EXPECT_FLOAT_EQ(in.Axis("Vertical"), 0.f);
}

TEST(ScriptedInput, UnknownNameReadsZeroAndIsLoggedOnce) {
  TestWorld tw;
  auto& in = tw.world.Service<Input>();
  tw.RunFrame();
  // The name has to stay misspelled: it stands for one Input does not know. Three reads through
  // different calls must still give a single log line.
  EXPECT_EQ(in.Axis("Horizonal"), 0.f);
  EXPECT_FALSE(in.Held("Horizonal"));
  EXPECT_FALSE(in.Pressed("Horizonal"));
  EXPECT_EQ(tw.CountLines("Input: no axis or button named 'Horizonal'"), 1);
}

TEST(ScriptedInput, EventsDueTogetherApplyInLineOrderWhateverTheOrderOfTheLines) {
  TestWorld tw(1, 10.f);  // 0.1 s frames
  auto& in = tw.world.Service<Input>();
  // The events are ordered by the frame they fall due in, then by line. In frame 1 Vertical gets
  // 0.5 and then -1, so it reads -1. 0.05 s lies between frame 1 at 0 s and frame 2 at 0.1 s, so
  // that line waits for frame 2, where the next one overrides it. In frame 4, at 0.3 s, 0.25 is
  // followed by 1.
  in.UseScript(Script(
      "frame 4 axis Vertical 0.25\n"
      "at 0 axis Vertical 0.5\n"
      "frame 0 axis Vertical -1\n"      // due with frame 1, after the line above
      "at 0.05 axis Horizontal 1\n"     // due in frame 2
      "frame 2 axis Horizontal -1\n"    // then this
      "at 0.3 axis Vertical 1\n"        // frame 4, after its first line
      "frame 9 axis Horizontal 0.5\n"));
  const float want[][2] = {{-1, 0}, {-1, -1}, {-1, -1}, {1, -1}};
  for (int f = 0; f < 4; ++f) {
    tw.RunFrame();
    SCOPED_TRACE("frame " + std::to_string(f + 1));
    EXPECT_FLOAT_EQ(in.Axis("Vertical"), want[f][0]);
    EXPECT_FLOAT_EQ(in.Axis("Horizontal"), want[f][1]);
    // The line for frame 9 is still waiting, so the script cannot be finished yet.
    EXPECT_FALSE(in.ScriptFinished());
  }
  // Four frames have run; five more reach frame 9 and its last event.
  tw.RunFrames(5);
  EXPECT_FLOAT_EQ(in.Axis("Horizontal"), 0.5f);
  EXPECT_TRUE(in.ScriptFinished());
}
