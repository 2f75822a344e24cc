/*
 * Holds the settings in a map and mirrors it to a JSON file. Load refills the map: ReadFile
 * fetches the bytes and ParseInto checks them, and a failure in either leaves the map empty. Sets
 * go through Put, and a changed value or a deletion makes Save rewrite the whole file. Two flags
 * steer writing: keepingFile_ turns Save off until the next Load, while writeFailing_ makes Put
 * retry even an unchanged value and keeps repeated failures out of the log.
 */
#include "platform/store/SettingsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/World.h"

namespace platform {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kFormat = "dungeon-shooter-settings";
constexpr int kVersion = 1;

// Strict check, because the JSON library throws when it dumps a string that is not valid UTF-8.
// Besides broken sequences it refuses overlong forms, surrogates and code points above 0x10FFFF.
bool ValidUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) { ++i; continue; }
    if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; }
    else return false;
    // The last byte of the sequence sits at i + extra and must exist, or the loop below would read
    // past the end.
    if (i + extra >= s.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    const uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    // The minimum for each length catches overlong forms: C0 80 decodes to 0, below the 0x80 a
    // two-byte sequence must reach.
    if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// JSON text must be UTF-8, but a key may be any bytes. Keys that are not UTF-8 (and keys
// that start with NUL, so the mapping stays one to one) are written as NUL + hex.
std::string EncodeKey(const std::string& key) {
  // The single byte FF becomes NUL followed by "ff"; a key of NUL and "a" becomes NUL followed by
  // "0061".
  if (ValidUtf8(key) && (key.empty() || key[0] != '\0')) return key;
  static const char* kHex = "0123456789abcdef";
  std::string out(1, '\0');
  for (unsigned char c : key) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

// Reverses EncodeKey. An odd number of digits or an uppercase one is refused, and key may then be
// partly filled. It also accepts hex for a key that needed none (NUL and "61" gives "a"), which is
// why ParseInto checks for repeats after decoding.
bool DecodeKey(const std::string& stored, std::string& key) {
  if (stored.empty() || stored[0] != '\0') {
    key = stored;
    return true;
  }
  if ((stored.size() - 1) % 2 != 0) return false;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  key.clear();
  for (size_t i = 1; i < stored.size(); i += 2) {
    const int hi = nibble(stored[i]), lo = nibble(stored[i + 1]);
    if (hi < 0 || lo < 0) return false;
    key += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    // write may take only part of the text, so each round resumes at done; a signal that
    // interrupts it before any byte is written just means another try.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

enum class ReadResult { Missing, Read, Unreadable };

// The whole file, or why it cannot be read. Anything but a regular file counts as
// unreadable: a folder or a device in its place is not ours to move.
ReadResult ReadFile(const std::string& path, std::string& text, std::string& why) {
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  // Tested before ec, because a missing file can set ec as well. status follows links, so a link
  // to nothing also counts as missing.
  if (st.type() == fs::file_type::not_found) return ReadResult::Missing;
  if (ec) {
    why = ec.message();
    return ReadResult::Unreadable;
  }
  if (!fs::is_regular_file(st)) {
    why = "not a regular file";
    return ReadResult::Unreadable;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return ReadResult::Unreadable;
  }
  text.clear();
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      text.append(buf, static_cast<size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      why = std::strerror(errno);
      ::close(fd);
      return ReadResult::Unreadable;
    }
  }
  ::close(fd);
  return ReadResult::Read;
}

// Renames without replacing what is already at `to`; false with errno set otherwise.
bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // These two errors mean the flag or the call itself is unsupported; with others, such as EEXIST,
  // the caller gets errno as it stands.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: check, then rename.
  std::error_code ec;
  // symlink_status does not follow links, so even a link to nothing counts as a taken name.
  if (fs::symlink_status(to, ec).type() != fs::file_type::not_found) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

constexpr int kMaxDamagedCopies = 1000;

}  // namespace

std::string SettingsStore::DefaultFolder() {
  if (const char* dir = std::getenv("DS_SETTINGS_DIR"); dir && *dir) return dir;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::string(xdg) + "/dungeon-shooter";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/dungeon-shooter";
  return "dungeon-shooter";
}

SettingsStore::SettingsStore(World& world) : world_(world), path_(DefaultFolder() + "/" + kFileName) { Load(); }

void SettingsStore::Open(const std::string& path) {
  path_ = path;
  // The failure belonged to the old path; clearing it lets the first failure on the new one be
  // logged.
  writeFailing_ = false;
  Load();
}

bool SettingsStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

int SettingsStore::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  return it != values_.end() && !it->second.isFloat ? it->second.i : fallback;
}

float SettingsStore::GetFloat(const std::string& key, float fallback) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.isFloat ? it->second.f : fallback;
}

void SettingsStore::SetInt(const std::string& key, int value) { Put(key, {false, value, 0.f}); }

void SettingsStore::SetFloat(const std::string& key, float value) {
  // JSON has no NaN or infinity. The library would write null, and ParseInto would then reject the
  // whole file on the next load.
  if (!std::isfinite(value)) {
    world_.Logger().Warning("settings: refused a non-finite value for a key");
    return;
  }
  Put(key, {true, 0, value});
}

void SettingsStore::Put(const std::string& key, Value v) {
  auto it = values_.find(key);
  // Sliders set the same value every frame; only changes touch the disk.
  if (it != values_.end() && it->second == v && !writeFailing_) return;
  values_[key] = v;
  Save();
}

void SettingsStore::DeleteKey(const std::string& key) {
  // Deleting a key that is not there leaves the disk alone.
  if (values_.erase(key) > 0) Save();
}

void SettingsStore::DeleteAll() {
  values_.clear();
  Save();
}

void SettingsStore::Load() {
  values_.clear();
  keepingFile_ = false;
  std::string text, why;
  switch (ReadFile(path_, text, why)) {
    // The map stays empty and saving stays on, so the first change creates the file.
    case ReadResult::Missing: return;
    case ReadResult::Unreadable: return KeepUnreadable(why);
    case ReadResult::Read: break;
  }
  Values read;
  if (!ParseInto(text, read, why)) return SetAsideDamaged(why);
  values_ = std::move(read);
}

bool SettingsStore::Parse(const std::string& text, std::string* why) {
  Values values;
  std::string reason;
  const bool ok = ParseInto(text, values, reason);
  if (why) *why = reason;
  return ok;
}

// All or nothing: out is assigned only after every entry has passed, and why is set only on
// failure.
bool SettingsStore::ParseInto(const std::string& text, Values& out, std::string& why) {
  auto fail = [&why](std::string reason) {
    why = std::move(reason);
    return false;
  };
  // The false turns exceptions off; malformed text comes back as a discarded value instead.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) return fail("not valid JSON");
  // is_object has to come first, since value() throws on anything else.
  if (!doc.is_object() || doc.value("format", json()) != kFormat || !doc.contains("version") ||
      !doc["version"].is_number_integer())
    return fail("not a settings file");
  // Compared in its own signedness: a huge unsigned version must not wrap to an old one.
  const json& version = doc["version"];
  if (version.is_number_unsigned() ? version.get<uint64_t>() > static_cast<uint64_t>(kVersion)
                                   : version.get<int64_t>() > kVersion)
    return fail("written by a newer version");

  Values read;
  for (const char* section : {"ints", "floats"}) {
    const bool isFloat = std::strcmp(section, "floats") == 0;
    if (!doc.contains(section)) continue;
    const json& obj = doc[section];
    if (!obj.is_object()) return fail(std::string("'") + section + "' is not an object");
    for (const auto& [stored, value] : obj.items()) {
      std::string key;
      // Both sections fill the same map, so a key listed under ints and again under floats is
      // refused too.
      if (!DecodeKey(stored, key) || read.count(key)) return fail("bad or repeated key");
      Value v;
      v.isFloat = isFloat;
      if (isFloat) {
        if (!value.is_number()) return fail("a float value is not a number");
        const double d = value.get<double>();
        // Checked as a double, before the cast: 1e39 is finite here but does not fit a float.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
          return fail("a float value is out of range");
        v.f = static_cast<float>(d);
      } else {
        if (!value.is_number_integer()) return fail("an int value is not an integer");
        // The parser stores non-negative integers as unsigned and negative ones as signed, so each
        // branch tests its own kind. 3000000000 is refused here instead of wrapping to a negative
        // int.
        if (value.is_number_unsigned() ? value.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())
                                       : (value.get<int64_t>() < std::numeric_limits<int>::min() ||
                                          value.get<int64_t>() > std::numeric_limits<int>::max()))
          return fail("an int value is out of range");
        v.i = static_cast<int>(value.get<int64_t>());
      }
      read[key] = v;
    }
  }
  out = std::move(read);
  return true;
}

void SettingsStore::KeepUnreadable(const std::string& why) {
  values_.clear();
  keepingFile_ = true;
  world_.Logger().Warning("settings: cannot read " + path_ + " (" + why +
                          "); starting empty, leaving the file as it is and saving nothing this run");
}

void SettingsStore::SetAsideDamaged(const std::string& why) {
  values_.clear();
  // Every damaged copy keeps its own name: the first .bad may be the one worth rescuing.
  int err = 0;
  for (int n = 0; n < kMaxDamagedCopies; ++n) {
    const std::string backup = path_ + ".bad" + (n == 0 ? "" : "." + std::to_string(n));
    // Once the file has moved, its path is free and keepingFile_ stays false, so the next change
    // writes a fresh file.
    if (RenameNoReplace(path_, backup)) {
      world_.Logger().Warning("settings: " + path_ + " is damaged (" + why + "); starting empty, old file kept as " +
                              backup);
      return;
    }
    err = errno;
    // A taken name leads on to the next number. Other errors, such as a folder without write
    // permission, would hit every name alike, so the search ends and err keeps the cause for the
    // log.
    if (err != EEXIST && err != ENOTEMPTY && err != EISDIR) break;
  }
  // Nowhere to keep it: leave it in place rather than write over it.
  keepingFile_ = true;
  world_.Logger().Warning("settings: " + path_ + " is damaged (" + why + "); starting empty; could not keep it aside (" +
                          std::strerror(err) + "), so it stays as it is and nothing is saved this run");
}

void SettingsStore::Save() {
  // The values stay in memory for the getters; only the disk is left out.
  if (keepingFile_) return;
  json ints = json::object(), floats = json::object();
  for (const auto& [key, v] : values_) {
    // Widening a float to double is exact, so the value read back and cast is the same float: 0.1f
    // is stored as 0.10000000149011612.
    if (v.isFloat) floats[EncodeKey(key)] = static_cast<double>(v.f);
    else ints[EncodeKey(key)] = v.i;
  }
  const json doc = {{"format", kFormat}, {"version", kVersion}, {"ints", ints}, {"floats", floats}};
  const std::string text = doc.dump(2) + "\n";

  std::string failure;
  const fs::path target(path_);
  const std::string temp = path_ + ".tmp";
  std::error_code ec;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  if (ec) {
    failure = "cannot make the folder: " + ec.message();
  } else {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
      failure = std::strerror(errno);
    } else {
      // The data must reach the disk before the rename, or a crash could leave the new name on an
      // incomplete file.
      const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
      // Saved now because close may overwrite errno, and the failed write is the cause worth
      // reporting.
      const int writeErr = errno;
      const bool closed = ::close(fd) == 0;
      // The rename is reached only when write, sync and close all succeeded; until then the old
      // file is untouched.
      if (!written || !closed) failure = std::strerror(written ? errno : writeErr);
      else if (::rename(temp.c_str(), path_.c_str()) != 0) failure = std::strerror(errno);
      // Removes the leftover temporary file; the settings file itself keeps its previous contents.
      if (!failure.empty()) ::unlink(temp.c_str());
    }
  }
  if (failure.empty()) {
    // Ends a run of failures, so the next one is logged again.
    writeFailing_ = false;
    return;
  }
  // One line per run of failures, not one per slider step.
  if (!writeFailing_) world_.Logger().Error("settings: could not write " + path_ + ": " + failure);
  writeFailing_ = true;
}

}  // namespace platform
