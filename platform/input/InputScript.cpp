/*
 * Turns the text of an input timeline into a list of events, read either from memory or from a
 * file. Load checks that the path is a regular file of bounded size, reads it whole and hands the
 * text to Parse, putting the path in front of any message. Parse goes line by line: it cuts the
 * comment, splits the words, reads the time or frame, looks the action up in a table and converts
 * its values. The first bad line ends the work, so a caller gets the complete script or nothing.
 * Events stay in line order and are not sorted by when they fall due.
 */
#include "platform/input/InputScript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/core/Quoted.h"

namespace platform {
namespace {

// Words split at spaces and tabs; a word in double quotes may hold spaces ("Mouse X").
// False for an unterminated quote.
bool Words(std::string_view line, std::vector<std::string_view>& out) {
  // A carriage return counts as space, so files with Windows line ends parse the same.
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && space(line[i])) ++i;
    if (i >= line.size()) break;
    if (line[i] == '"') {
      // Only a quote that starts a word is special: a"b stays one plain word. An empty pair of
      // quotes gives an empty word, and text right after the closing quote starts a new word
      // without a space.
      const size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) return false;
      out.push_back(line.substr(i + 1, close - i - 1));
      i = close + 1;
      continue;
    }
    size_t j = i;
    while (j < line.size() && !space(line[j])) ++j;
    out.push_back(line.substr(i, j - i));
    i = j;
  }
  return true;
}

// The whole word must be the number, so "3x" fails because p stops before end. from_chars ignores
// the locale and takes no leading plus; it does take "inf" and "nan", which the isfinite test
// turns away.
bool Number(std::string_view w, double& out) {
  const char* end = w.data() + w.size();
  auto [p, ec] = std::from_chars(w.data(), end, out);
  return ec == std::errc() && p == end && std::isfinite(out);
}

// Two kinds of failure, so that Parse can tell a typing mistake from a number that is merely too
// big.
enum class Value { Ok, NotANumber, OutOfRange };

// A script value: a number, finite once it is a float, and within kMaxValue.
Value Float(std::string_view w, float& out) {
  double d;
  const char* end = w.data() + w.size();
  auto [p, ec] = std::from_chars(w.data(), end, d);
  // The end is checked before the range: "1e999" is a number out of range, while "1e999x" is no
  // number at all. On a range error d was never written, so it must not be read before the next
  // line has returned.
  if (p != end || (ec != std::errc() && ec != std::errc::result_out_of_range)) return Value::NotANumber;
  if (ec != std::errc()) return Value::OutOfRange;
  const float f = static_cast<float>(d);
  // The finite test is needed for NaN, which compares false with everything and would pass the
  // limit test alone.
  if (!std::isfinite(f) || std::abs(f) > InputScript::kMaxValue) return Value::OutOfRange;
  out = f;
  return Value::Ok;
}

bool MouseButton(std::string_view w, int& out) {
  if (w == "left" || w == "0") out = 0;
  else if (w == "right" || w == "1") out = 1;
  else if (w == "middle" || w == "2") out = 2;
  else return false;
  return true;
}

// One action word and how many values must follow it.
struct OpInfo {
  std::string_view word;
  InputScript::Op op;
  int args;
};
constexpr OpInfo kOps[] = {
    {"axis", InputScript::Op::Axis, 2},       {"press", InputScript::Op::Press, 1},
    {"release", InputScript::Op::Release, 1}, {"tap", InputScript::Op::Tap, 1},
    {"key", InputScript::Op::KeyTap, 1},      {"keydown", InputScript::Op::KeyDown, 1},
    {"keyup", InputScript::Op::KeyUp, 1},     {"mousedown", InputScript::Op::MouseDown, 1},
    {"mouseup", InputScript::Op::MouseUp, 1}, {"click", InputScript::Op::Click, 1},
    {"move", InputScript::Op::Move, 2},       {"scroll", InputScript::Op::Scroll, 1},
    {"cursor", InputScript::Op::Cursor, 2},
};

}  // namespace

// The words are views into text, so they hold only while it does; names are copied into the
// events. error may be null, and it is written only on failure.
std::optional<InputScript> InputScript::Parse(std::string_view text, std::string* error) {
  InputScript script;
  int lineNo = 0;
  auto fail = [&](const std::string& why) -> std::optional<InputScript> {
    if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
    return std::nullopt;
  };
  // Values that are not numbers, and numbers too big to stay finite in the input layer.
  const std::string maxText = std::to_string(static_cast<long>(kMaxValue));
  std::string why;
  auto value = [&](std::string_view w, const char* what, float& out) {
    switch (Float(w, out)) {
      case Value::Ok: return true;
      case Value::NotANumber: why = std::string("bad ") + what + " " + Quoted(w); break;
      case Value::OutOfRange:
        why = std::string(what) + " " + Quoted(w) + " must be a finite number from -" + maxText + " to " + maxText;
        break;
    }
    return false;
  };
  size_t start = 0;
  // The <= lets an empty text, or the end after a last newline, pass once as an empty line; start
  // then becomes size + 1 and the loop ends.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNo;
    // The comment is cut before quotes are looked at, so a quoted name cannot hold a #.
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> w;
    if (!Words(line, w)) return fail("a quote is not closed");
    if (w.empty()) continue;

    Event ev;
    ev.line = lineNo;
    if (w[0] == "at") ev.atTime = true;
    else if (w[0] != "frame") return fail("expected 'at SECONDS' or 'frame N', got " + Quoted(w[0]));
    if (w.size() < 3) return fail("expected a time and an action");
    if (!Number(w[1], ev.when) || ev.when < 0) return fail(std::string("bad ") + (ev.atTime ? "time " : "frame ") + Quoted(w[1]));
    if (!ev.atTime && ev.when != std::floor(ev.when)) return fail("frame numbers are whole, not " + Quoted(w[1]));

    const OpInfo* info = nullptr;
    for (const auto& o : kOps)
      if (o.word == w[2]) info = &o;
    if (!info) return fail("unknown action " + Quoted(w[2]));
    // The first three words are the kind of time, its value and the action. For frame 3 axis
    // "Mouse X" 5 there are five words, and 5 - 3 = 2 matches the count for axis.
    if (static_cast<int>(w.size()) - 3 != info->args)
      return fail("'" + std::string(info->word) + "' takes " + std::to_string(info->args) + " value(s)");
    ev.op = info->op;

    switch (ev.op) {
      case Op::Axis:
        ev.name = w[3];
        if (!value(w[4], "axis value", ev.a)) return fail(why);
        break;
      case Op::Press: case Op::Release: case Op::Tap:
        ev.name = w[3];
        break;
      case Op::KeyTap: case Op::KeyDown: case Op::KeyUp: {
        auto k = KeyFromName(w[3]);
        if (!k) return fail("unknown key " + Quoted(w[3]));
        ev.key = *k;
        break;
      }
      case Op::MouseDown: case Op::MouseUp: case Op::Click:
        if (!MouseButton(w[3], ev.button)) return fail("mouse button is left, right, middle or 0..2, not " + Quoted(w[3]));
        break;
      case Op::Move: case Op::Cursor:
        if (!value(w[3], ev.op == Op::Move ? "motion" : "position", ev.a) ||
            !value(w[4], ev.op == Op::Move ? "motion" : "position", ev.b))
          return fail(why);
        break;
      case Op::Scroll:
        if (!value(w[3], "notches", ev.a)) return fail(why);
        break;
    }
    script.events_.push_back(std::move(ev));
  }
  return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<InputScript> {
    if (error) *error = Quoted(path, kQuotedPathBytes) + ": " + why;
    return std::nullopt;
  };
  // Reads errno when called, so it must run straight after the call that failed, before another
  // can change it.
  auto systemError = [] { return std::generic_category().message(errno); };
  const std::string tooLarge = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
  auto kind = [](const struct stat& st) -> const char* {
    if (S_ISDIR(st.st_mode)) return "a directory, not a script file";
    if (S_ISFIFO(st.st_mode)) return "a pipe, not a script file";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device, not a script file";
    return "not a regular file";
  };
  // Looked at before it is opened: opening a pipe waits for a writer, a device never ends.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return fail(systemError());
  if (!S_ISREG(st.st_mode)) return fail(kind(st));
  // Turns a large file away before any of it is read; the loop below still counts the bytes that
  // really arrive.
  if (st.st_size > static_cast<off_t>(kMaxFileBytes)) return fail(tooLarge);
  // O_NONBLOCK keeps the open from waiting should a pipe have taken the file's place since the
  // check, and O_NOCTTY keeps a terminal from becoming the controlling one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return fail(systemError());
  std::string text;
  std::string why;
  // Looked at again once open (it may have been swapped), and read with the cap, so a file
  // that grows meanwhile is still bounded.
  if (::fstat(fd, &st) != 0) why = systemError();
  else if (!S_ISREG(st.st_mode)) why = kind(st);
  while (why.empty()) {
    char buffer[64 * 1024];
    // Asks for up to one byte more than the cap, to tell a file of exactly 4194304 bytes from a
    // larger one: at the cap want is 1, and reading 0 means the end while reading 1 means too
    // large. want never reaches 0, since passing the cap sets why and ends the loop.
    const size_t want = std::min(sizeof buffer, kMaxFileBytes + 1 - text.size());
    const ssize_t got = ::read(fd, buffer, want);
    // A signal may interrupt the read before any data came; that is no error, so it is tried
    // again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) why = systemError();
    if (got <= 0) break;
    text.append(buffer, static_cast<size_t>(got));
    if (text.size() > kMaxFileBytes) why = tooLarge;
  }
  ::close(fd);
  // Failures after the open are gathered in why instead of returning at once, so that the
  // descriptor is closed on every path.
  if (!why.empty()) return fail(why);
  std::string inner;
  auto s = Parse(text, &inner);
  if (!s) return fail(inner);
  return s;
}

}  // namespace platform
