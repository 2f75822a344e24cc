#pragma once
// A template is a named function that fills a fresh root entity with components and
// children; World::Spawn makes copies of it. What an editor would call a prefab.
#include <functional>
#include <memory>
#include <string>

namespace platform {

class Entity;

class Template {
 public:
  using Build = std::function<void(Entity& root)>;

  Template() = default;
  Template(std::string name, Build build)
      : data_(std::make_shared<const Data>(Data{std::move(name), std::move(build)})) {}

  explicit operator bool() const { return data_ != nullptr; }
  const std::string& Name() const;
  void Fill(Entity& root) const { data_->build(root); }
  friend bool operator==(const Template& a, const Template& b) { return a.data_ == b.data_; }

 private:
  struct Data {
    std::string name;
    Build build;
  };
  std::shared_ptr<const Data> data_;
};

inline const std::string& Template::Name() const {
  static const std::string empty;
  return data_ ? data_->name : empty;
}

}  // namespace platform
