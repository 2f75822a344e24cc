#pragma once
// The game's scenes by build index: each is a function that creates the scene's entities.
#include <functional>
#include <map>
#include <string>

namespace platform {

class World;

class BuildList {
 public:
  using Builder = std::function<void(World&)>;
  struct Entry {
    std::string name;
    Builder build;
  };

  void Add(int index, std::string name, Builder build) { entries_[index] = {std::move(name), std::move(build)}; }
  const Entry* Find(int index) const {
    auto it = entries_.find(index);
    return it == entries_.end() ? nullptr : &it->second;
  }
  int Count() const { return static_cast<int>(entries_.size()); }
  void Clear() { entries_.clear(); }

 private:
  std::map<int, Entry> entries_;
};

}  // namespace platform
