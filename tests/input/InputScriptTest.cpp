/*
 * Checks InputScript from text to event list: which lines Parse accepts, what each event then
 * holds, and the exact wording of refusals. Parse is given strings directly, while the Load tests
 * write real files, links and a pipe under the temporary directory and expect the path in front of
 * the message. Most refusals sit in tables whose rows are independent, so a new rule usually needs
 * just another row.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/input/InputScript.h"

using namespace platform;
using Op = InputScript::Op;

TEST(InputScript, ParsesEveryActionWithCommentsAndBlankLines) {
  std::string err;
  // The last two lines also cover a leading tab, a CRLF ending and a quoted name.
  auto s = InputScript::Parse(
      "# warm-up\n"
      "\n"
      "at 1.5 axis Vertical 1   # walk\n"
      "frame 30 press Jump\n"
      "frame 40 release Jump\n"
      "at 2 key space\n"
      "frame 2 keydown LeftShift\n"
      "frame 3 keyup LeftShift\n"
      "frame 4 click right\n"
      "frame 5 mousedown 0\n"
      "frame 6 mouseup middle\n"
      "frame 7 move -3.5 4\n"
      "frame 8 scroll -1\n"
      "frame 9 cursor 640 360\n"
      "\tframe 10 tap Fire1\r\n"
      "frame 11 axis \"Joystick X\" -0.25\n",
      &err);
  ASSERT_TRUE(s) << err;
  const auto& e = s->Events();
  // Sixteen lines give fourteen events, as the comment and the blank line produce none.
  ASSERT_EQ(e.size(), 14u);
  // atTime tells how to read `when`: as seconds after 'at', as a frame number after 'frame'.
  EXPECT_TRUE(e[0].atTime);
  EXPECT_DOUBLE_EQ(e[0].when, 1.5);
  EXPECT_EQ(e[0].op, Op::Axis);
  EXPECT_EQ(e[0].name, "Vertical");
  EXPECT_FLOAT_EQ(e[0].a, 1.f);
  EXPECT_EQ(e[0].line, 3);
  EXPECT_FALSE(e[1].atTime);
  EXPECT_DOUBLE_EQ(e[1].when, 30);
  EXPECT_EQ(e[1].op, Op::Press);
  EXPECT_EQ(e[2].op, Op::Release);
  EXPECT_EQ(e[3].op, Op::KeyTap);
  EXPECT_EQ(e[3].key, Key::Space);  // key names ignore case
  EXPECT_EQ(e[4].key, Key::LeftShift);
  EXPECT_EQ(e[6].op, Op::Click);
  // Button names turn into numbers: right is 1 and middle is 2. A plain number, as in 'mousedown
  // 0', is accepted too.
  EXPECT_EQ(e[6].button, 1);
  EXPECT_EQ(e[8].button, 2);
  EXPECT_FLOAT_EQ(e[9].a, -3.5f);
  EXPECT_FLOAT_EQ(e[9].b, 4.f);
  EXPECT_FLOAT_EQ(e[10].a, -1.f);
  EXPECT_EQ(e[12].op, Op::Tap);
  // The carriage return before the newline must not end up in the name, or "Fire1" would match no
  // button.
  EXPECT_EQ(e[12].name, "Fire1");
  // Quotes let a name contain a space and are not part of it.
  EXPECT_EQ(e[13].name, "Joystick X");
  EXPECT_FLOAT_EQ(e[13].a, -0.25f);
}

TEST(InputScript, RejectsBadLinesNamingTheLine) {
  struct Case {
    const char* text;
    const char* message;  // part of the error
  };
  const Case cases[] = {
      {"soon press Jump", "line 1: expected 'at SECONDS' or 'frame N'"},
      {"# ok\nframe x press Jump", "line 2: bad frame 'x'"},
      {"frame 2.5 press Jump", "frame numbers are whole"},
      {"at -1 press Jump", "bad time '-1'"},
      {"at nan press Jump", "bad time"},
      {"frame 3", "expected a time and an action"},
      {"frame 3 jump", "unknown action 'jump'"},
      {"frame 3 press", "'press' takes 1 value(s)"},
      {"frame 3 axis Vertical", "'axis' takes 2 value(s)"},
      {"frame 3 axis Vertical fast", "bad axis value 'fast'"},
      {"frame 3 key Hyper", "unknown key 'Hyper'"},
      {"frame 3 click 4", "mouse button"},
      {"frame 3 move 1", "'move' takes 2 value(s)"},
      {"frame 3 press Jump now", "'press' takes 1 value(s)"},
      {"frame 3 axis \"Mouse X 1", "line 1: a quote is not closed"},
  };
  // EXPECT rather than ASSERT, so one wrong message does not hide the rows after it.
  for (const auto& c : cases) {
    std::string err;
    EXPECT_FALSE(InputScript::Parse(c.text, &err)) << c.text;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.text << " -> " << err;
  }
}

TEST(InputScript, ValuesMustBeFiniteFloatsWithinTheLimit) {
  struct Case {
    const char* line;
    const char* message;  // part of the error; nullptr: the line is accepted
  };
  // Two refusals are kept apart: a word that is no number, such as '1notch', is "bad", while a
  // number outside the range "must be a finite number". Both ends of the range are allowed:
  // 1000000 passes and 1000001 does not. 3e38 fits a float and fails on the limit alone, whereas
  // 1e400 is too large even for a double.
  const Case cases[] = {
      {"frame 1 axis \"Mouse X\" 3e38", "axis value '3e38' must be a finite number from -1000000 to 1000000"},
      {"frame 1 move 8e38 0", "motion '8e38' must be a finite number"},  // infinite as a float
      {"frame 1 move 0 -8e38", "motion '-8e38' must be a finite number"},
      {"frame 1 axis Vertical inf", "axis value 'inf' must be a finite number"},
      {"frame 1 axis Vertical -inf", "axis value '-inf' must be a finite number"},
      {"frame 1 axis Vertical nan", "axis value 'nan' must be a finite number"},
      {"frame 1 axis Vertical 1e400", "axis value '1e400' must be a finite number"},
      {"frame 1 scroll 1e39", "notches '1e39' must be a finite number"},
      {"frame 1 scroll 1000001", "notches '1000001' must be a finite number"},
      {"frame 1 cursor 1e300 0", "position '1e300' must be a finite number"},
      {"frame 1 move 1 x", "bad motion 'x'"},
      {"frame 1 scroll 1notch", "bad notches '1notch'"},
      {"frame 1 move 1000000 -1000000", nullptr},
      {"frame 1 axis Horizontal 3", nullptr},  // clamped when read, not refused
      {"frame 1 axis \"Mouse X\" -1e6", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::string err;
    auto s = InputScript::Parse(c.line, &err);
    if (!c.message) {
      EXPECT_TRUE(s) << err;
      continue;
    }
    EXPECT_FALSE(s);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix.
    EXPECT_EQ(err.rfind("line 1: ", 0), 0u) << err;
  }
}

TEST(InputScript, MessagesQuoteAShortEscapedPieceOfTheWord) {
  struct Case {
    std::string text;
    std::string message;  // the whole error
  };
  // Far longer than the 32 characters a message may quote.
  const std::string longWord(5000, 'j');
  // Control bytes, bytes outside ASCII, quotes and backslashes appear as \xNN, so a script cannot
  // send control sequences to a terminal or seem to close the quotation early. Escaping goes byte
  // by byte: the two-byte letter c3 a9 becomes two escapes. The dots marking a cut stand outside
  // the quotes, so they cannot be taken for part of the word.
  const Case cases[] = {
      {"frame 3 " + longWord, "line 1: unknown action '" + std::string(32, 'j') + "'..."},
      {"frame 3 jmp\x1b[2J", "line 1: unknown action 'jmp\\x1b[2J'"},
      {"frame 3 key \xc3\xa9t\xc3\xa9", "line 1: unknown key '\\xc3\\xa9t\\xc3\\xa9'"},
      {"soon\x07 press Jump", "line 1: expected 'at SECONDS' or 'frame N', got 'soon\\x07'"},
      {"at 1\\2 press Jump", "line 1: bad time '1\\x5c2'"},
      {"frame it's press Jump", "line 1: bad frame 'it\\x27s'"},
      {"frame 1 axis Vertical " + std::string(40, '9'),
       "line 1: axis value '" + std::string(32, '9') + "'... must be a finite number from -1000000 to 1000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    std::string err;
    EXPECT_FALSE(InputScript::Parse(c.text, &err));
    // The whole text is compared, since a partial match could miss a raw byte elsewhere in the
    // message.
    EXPECT_EQ(err, c.message);
  }
}

TEST(InputScript, LoadsFromFileAndReportsAMissingOne) {
  const std::string path = ::testing::TempDir() + "input_script_test.txt";
  {
    // The inner block closes the stream, which flushes the text to disk before Load opens the
    // file.
    std::ofstream out(path);
    out << "frame 1 press Jump\nframe 2 bogus\n";
  }
  std::string err;
  EXPECT_FALSE(InputScript::Load(path, &err));
  EXPECT_EQ(err, "'" + path + "': line 2: unknown action 'bogus'");
  {
    std::ofstream out(path);
    out << "frame 1 press Jump\n";
  }
  auto s = InputScript::Load(path, &err);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Events().size(), 1u);
  std::remove(path.c_str());
  EXPECT_FALSE(InputScript::Load(path, &err));
  // err has been through the earlier loads, so equality also shows that no old text is left in
  // front of the new.
  EXPECT_EQ(err, "'" + path + "': No such file or directory");
}

// Only a regular file up to the cap is read; the rest is refused without reading it, so
// a pipe with no writer does not hang and a device does not fill memory.
TEST(InputScript, LoadsOnlyRegularFilesUpToTheCap) {
  // The process id keeps test processes running at the same time out of each other's directory.
  const std::string dir = ::testing::TempDir() + "input_script_files_" + std::to_string(getpid()) + "/";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // Writes a valid script of exactly `bytes` bytes and returns its path. Whole 19-byte lines are
  // added while the text stays below the size, then '#' fills the rest: for 40 bytes, two lines
  // make 38 and two '#' follow. The strict comparison always leaves room for at least one '#', so
  // resize never cuts a line in half.
  auto write = [&](const std::string& name, size_t bytes) {
    std::ofstream out(dir + name, std::ios::binary);
    const std::string line = "frame 1 press Jump\n";
    std::string text;
    while (text.size() + line.size() < bytes) text += line;
    text.resize(bytes, '#');  // a comment to the end: still a valid script
    out << text;
    return dir + name;
  };
  const std::string atCap = write("at_cap.txt", InputScript::kMaxFileBytes);
  // One byte more than the file above and filled the same way, so only the size can decide between
  // them.
  const std::string overCap = write("over_cap.txt", InputScript::kMaxFileBytes + 1);
  const std::string fifo = dir + "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Links are judged by what they lead to: this one loads, the one to /dev/zero is refused as a
  // device.
  std::filesystem::create_symlink(atCap, dir + "link_to_file");
  std::filesystem::create_symlink("/dev/zero", dir + "link_to_zero");
  struct Case {
    std::string path;
    const char* message;  // after "'PATH': "; nullptr: it loads
  };
  const Case cases[] = {
      {atCap, nullptr},
      {dir + "link_to_file", nullptr},
      {overCap, "larger than 4 MiB"},
      {dir + "missing.txt", "No such file or directory"},
      {dir, "a directory, not a script file"},
      {"/dev/zero", "a device, not a script file"},
      {dir + "link_to_zero", "a device, not a script file"},
      {fifo, "a pipe, not a script file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::string err;
    auto s = InputScript::Load(c.path, &err);
    if (!c.message) {
      ASSERT_TRUE(s) << err;
      EXPECT_FALSE(s->Empty());
      continue;
    }
    EXPECT_FALSE(s);
    // The message names the path that was asked for, even when that is a link.
    EXPECT_EQ(err, "'" + c.path + "': " + c.message);
  }
  // Removes the links themselves, not their targets, so /dev/zero is untouched.
  std::filesystem::remove_all(dir);
}
