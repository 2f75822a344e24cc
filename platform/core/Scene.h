#pragma once
#include <string>

namespace platform {

// A loaded scene. Entities belong to one scene; unloading it removes them all.
class Scene {
 public:
  Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}
  int BuildIndex() const { return buildIndex_; }
  const std::string& Name() const { return name_; }

 private:
  int buildIndex_;
  std::string name_;
};

}  // namespace platform
