#pragma once
// The game's persistent settings: int and float values by key, kept in a small JSON file
// in the user's settings folder. Every change is written at once, atomically (a temporary
// file in the same folder renamed over the old one), so a crash never leaves half a file.
//
// The folder is $DS_SETTINGS_DIR when set (tests and CI), else
// $XDG_CONFIG_HOME/dungeon-shooter, else ~/.config/dungeon-shooter.
//
// A missing file is an empty store. A damaged or foreign file also reads as empty: it is
// moved aside under a name of its own ("<file>.bad", then "<file>.bad.1", ...; no copy is
// ever deleted) and reported with one log line. A file that exists but cannot be read
// (permissions, an I/O error, a folder in its place) is not damaged: it stays where it is,
// the store starts empty, and nothing is written over it until the next Open; values set
// meanwhile hold for this session only. One log line says so. A write that fails is
// logged and leaves the previous file as it was; the value still holds for this session.
// A key holds one kind of value: reading an int key as a float (or the other way round)
// gives the fallback. Keys are data only (any bytes), never part of a path.
#include <map>
#include <string>

#include "platform/core/WorldService.h"

namespace platform {

class World;

class SettingsStore : public WorldService {
 public:
  explicit SettingsStore(World& world);

  static std::string DefaultFolder();
  static constexpr const char* kFileName = "settings.json";

  bool HasKey(const std::string& key) const;
  int GetInt(const std::string& key, int fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0.f) const;
  void SetInt(const std::string& key, int value);
  // Non-finite values cannot be stored and are refused with a log line.
  void SetFloat(const std::string& key, float value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Switches to another file (tests point it at a temporary one) and reads it.
  void Open(const std::string& path);
  const std::string& Path() const { return path_; }
  // Whether the last write reached the disk (false while an unreadable file is kept).
  bool LastWriteSucceeded() const { return !writeFailing_ && !keepingFile_; }

  // Whether `text` is a settings file this version reads, with the reason in *why when
  // not. The loader's own parser, callable on memory.
  static bool Parse(const std::string& text, std::string* why = nullptr);

 private:
  struct Value {
    bool isFloat = false;
    int i = 0;
    float f = 0.f;
    bool operator==(const Value&) const = default;
  };

  using Values = std::map<std::string, Value>;

  static bool ParseInto(const std::string& text, Values& out, std::string& why);
  void Put(const std::string& key, Value v);
  void Load();
  void KeepUnreadable(const std::string& why);
  void SetAsideDamaged(const std::string& why);
  void Save();

  World& world_;
  std::string path_;
  Values values_;
  bool writeFailing_ = false;
  bool keepingFile_ = false;  // the file on disk is kept as found: Save writes nothing
};

}  // namespace platform
