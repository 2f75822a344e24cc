#include <gtest/gtest.h>

#include <set>
#include <string>

#include "menus/Options.h"
#include "platform/audio/SoundSource.h"
#include "platform/audio/Synth.h"
#include "platform/ui/UiText.h"
#include "player/AnimatedText.h"
#include "tests/player/GameFixture.h"

using namespace platform;
using namespace gamefix;
using game::AnimatedText;

namespace {

struct MessageLine {
  TestWorld tw;
  World& w = tw.world;
  UiText* label = nullptr;
  AnimatedText* line = nullptr;

  // The line's set-up runs in the first frame.
  explicit MessageLine(float fps, const std::string& authored = "", bool autoPlay = false) {
    tw.SetFrameRate(fps);
    EmptyLevel(w);
    Entity& e = w.CreateEntity("Message Line");
    label = &e.Add<UiText>(authored);
    line = &e.Add<AnimatedText>();
    line->autoPlay = autoPlay;
  }
  const std::string& Text() const { return label->text; }
};

// The smallest number of frames whose summed frame time reaches `seconds`, summed the way
// the clock hands out frame times; never less than one frame.
int FramesToReach(float dt, float seconds) {
  float t = 0.f;
  int n = 0;
  do {
    t += dt;
    ++n;
  } while (t < seconds);
  return n;
}

// Runs a message of one-byte characters given just before, from its first frame
// to the frame after it is cleared, checking the label every frame.
void ExpectTimeline(MessageLine& m, const std::string& text, int framesPerChar, int holdFrames) {
  const int n = static_cast<int>(text.size());
  EXPECT_EQ(m.Text(), "") << "the label is emptied when the message is given";
  const int typed = n * framesPerChar;
  for (int frame = 1; frame <= typed + holdFrames + 1; ++frame) {
    m.tw.RunFrame();
    std::string want;
    if (frame < typed + holdFrames) want = text.substr(0, static_cast<size_t>(std::min(n, frame / framesPerChar)));
    ASSERT_EQ(m.Text(), want) << "frame " << frame;
    EXPECT_EQ(m.line->IsTyping(), frame < typed) << "frame " << frame;
    EXPECT_EQ(m.line->FinishedPlaying(), frame >= typed && frame < typed + holdFrames) << "frame " << frame;
  }
}

// Options::SfxOn is process-wide: put it back whatever the test does.
struct SfxSwitch {
  explicit SfxSwitch(bool on) { game::Options::SfxOn = on; }
  ~SfxSwitch() { game::Options::SfxOn = true; }
};

}  // namespace

TEST(MessageLine, TypesAtDurationPerCharacterInWholeFramesThenHoldsForTheDuration) {
  struct Case {
    float fps;
    float duration;
    int framesPerChar;  // the frames whose summed time first reaches duration / 10
    float typingSeconds;
  };
  for (const Case c : {Case{60.f, 0.9f, 6, 1.0f}, Case{5.f, 0.9f, 1, 2.0f}, Case{60.f, 0.f, 1, 10.f / 60.f}}) {
    SCOPED_TRACE(std::to_string(c.fps) + " fps, " + std::to_string(c.duration) + " s");
    MessageLine m(c.fps);
    m.tw.RunFrame();
    m.line->PlayAnimatedText("ABCDEFGHIJ", nullptr, c.duration);
    EXPECT_FLOAT_EQ(m.line->Delay(), c.duration / 10.f);
    const float dt = m.tw.frameTime;
    EXPECT_EQ(FramesToReach(dt, c.duration / 10.f), c.framesPerChar);
    EXPECT_NEAR(10.f * static_cast<float>(c.framesPerChar) * dt, c.typingSeconds, 1e-5f);
    ExpectTimeline(m, "ABCDEFGHIJ", c.framesPerChar, FramesToReach(dt, c.duration));
  }
}

TEST(MessageLine, HoldAtFiveFramesPerSecondEndsInItsFifthFrame) {
  MessageLine m(5.f);
  m.tw.RunFrame();
  m.line->PlayAnimatedText("ABCDEFGHIJ", nullptr, 0.9f);
  m.tw.RunFrames(10);  // 2.0 s of typing
  EXPECT_EQ(m.Text(), "ABCDEFGHIJ");
  m.tw.RunFrames(4);
  EXPECT_EQ(m.Text(), "ABCDEFGHIJ");
  m.tw.RunFrame();
  EXPECT_EQ(m.Text(), "");
}

TEST(MessageLine, ANewMessageReplacesOneBeingTypedOrHeldAtOnce) {
  MessageLine m(60.f);
  const float dt = m.tw.frameTime;
  m.tw.RunFrame();
  m.line->PlayAnimatedText("ABCDEFGHIJ", nullptr, 0.9f);
  m.tw.RunFrames(20);
  ASSERT_EQ(m.Text(), "ABC");

  // While typing: gone at once, the new one typed from its first character.
  m.line->PlayAnimatedText("XYZ", nullptr, 0.33f);
  ExpectTimeline(m, "XYZ", FramesToReach(dt, 0.11f), FramesToReach(dt, 0.33f));

  // While holding.
  m.line->PlayAnimatedText("ABCDEFGHIJ", nullptr, 0.9f);
  m.tw.RunFrames(65);
  ASSERT_EQ(m.Text(), "ABCDEFGHIJ");
  ASSERT_TRUE(m.line->FinishedPlaying());
  m.line->PlayAnimatedText("QRSTU", nullptr, 0.6f);
  ExpectTimeline(m, "QRSTU", FramesToReach(dt, 0.12f), FramesToReach(dt, 0.6f));

  // Long after a completed hold: held for its full duration again.
  m.tw.RunSeconds(2.0);
  m.line->PlayAnimatedText("XYZ", nullptr, 0.33f);
  ExpectTimeline(m, "XYZ", FramesToReach(dt, 0.11f), FramesToReach(dt, 0.33f));
}

TEST(MessageLine, ANarrationClipsLengthRulesThatMessageAndEveryLaterOne) {
  MessageLine m(60.f);
  const float dt = m.tw.frameTime;
  m.tw.RunFrame();
  auto narration = synth::Tone(440.f, 0.55f);
  const float length = static_cast<float>(narration->Length());
  ASSERT_NEAR(length, 0.55f, 1e-3f);
  const int perChar = FramesToReach(dt, length / 5.f);
  const int hold = FramesToReach(dt, length);

  m.line->PlayAnimatedText("ABCDE", narration, 9.f);
  ExpectTimeline(m, "ABCDE", perChar, hold);
  // Later messages pass durations of their own; the clip still decides.
  m.line->PlayAnimatedText("ABCDE", 5.f);
  ExpectTimeline(m, "ABCDE", perChar, hold);
  m.line->PlayAnimatedText("ABCDE", nullptr, 2.f);
  ExpectTimeline(m, "ABCDE", perChar, hold);
}

TEST(MessageLine, AuthoredTextIsTypedAtStartOnlyWithAutoPlay) {
  for (const bool autoPlay : {true, false}) {
    SCOPED_TRACE(autoPlay);
    MessageLine m(60.f, "HELLO!!", autoPlay);
    m.tw.RunFrame();  // set-up: the label's text becomes the message
    EXPECT_EQ(m.Text(), "");
    EXPECT_EQ(m.line->IsTyping(), autoPlay);
    // The default duration of 3 s: 3/7 s, 26 frames, per character; the set-up frame counts.
    m.tw.RunFrames(24);
    EXPECT_EQ(m.Text(), "");
    m.tw.RunFrame();
    EXPECT_EQ(m.Text(), autoPlay ? "H" : "");
    m.tw.RunSeconds(3.0);
    EXPECT_EQ(m.Text(), autoPlay ? "HELLO!!" : "");
  }
}

TEST(MessageLine, CountsAndTypesSixteenBitUnitsWithAFreshlyPitchedClickForEach) {
  MessageLine m(60.f);
  m.line->typeSoundEffect = synth::Tone(880.f, 5.f);  // long enough that every click still sounds
  m.tw.RunFrame();
  SoundSource* clicks = m.line->TypeAudioSource();
  ASSERT_NE(clicks, nullptr);
  ASSERT_NE(clicks, m.line->AudioSource());
  EXPECT_EQ(clicks->entity().Parent(), &m.line->entity());

  // U+00E9 is one unit, U+1F600 two; the space and both halves of CR LF count too.
  const std::string text = "\xC3\xA9 \xF0\x9F\x98\x80\r\n";
  m.line->PlayAnimatedText(text, nullptr, 0.f);
  EXPECT_FLOAT_EQ(m.line->Delay(), 0.f);
  const std::vector<std::string> shown = {"\xC3\xA9", "\xC3\xA9 ", "\xC3\xA9 ", "\xC3\xA9 \xF0\x9F\x98\x80",
                                          "\xC3\xA9 \xF0\x9F\x98\x80\r", text};
  std::set<float> pitches;
  for (size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(i);
    m.tw.RunFrame();
    EXPECT_EQ(m.Text(), shown[i]);
    EXPECT_EQ(clicks->VoiceCount(), static_cast<int>(i) + 1);
    EXPECT_GE(clicks->pitch, 0.9f);
    EXPECT_LE(clicks->pitch, 1.1f);
    pitches.insert(clicks->pitch);
  }
  EXPECT_FALSE(m.line->IsTyping());
  EXPECT_GT(pitches.size(), 3u) << "the pitch is drawn anew for every character";
  m.tw.RunFrame();  // duration 0: cleared in the first frame after the last character
  EXPECT_EQ(m.Text(), "");
  EXPECT_EQ(clicks->VoiceCount(), 6);
}

TEST(MessageLine, WithSoundEffectsOffEachMessageMutesTheOwnSourceButNotTheClicks) {
  for (const bool sfx : {true, false}) {
    SCOPED_TRACE(sfx);
    MessageLine m(60.f);
    m.line->typeSoundEffect = synth::Tone(880.f, 1.f);
    m.tw.RunFrame();
    SfxSwitch sw(sfx);
    m.line->PlayAnimatedText("ABC", nullptr, 0.f);
    EXPECT_FLOAT_EQ(m.line->AudioSource()->Volume(), sfx ? 1.f : 0.f);
    m.tw.RunFrames(3);
    EXPECT_EQ(m.Text(), "ABC");
    EXPECT_FLOAT_EQ(m.line->TypeAudioSource()->Volume(), 1.f);
    EXPECT_EQ(m.line->TypeAudioSource()->VoiceCount(), 3);
  }
}
