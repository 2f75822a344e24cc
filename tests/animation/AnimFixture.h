#pragma once
// A small rig for animation tests: a root with an Animator, a "Body" child and an "Arm"
// grandchild, plus a component that counts calls by name.
#include <map>
#include <memory>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/TestWorld.h"

namespace animfix {

using namespace platform;

struct Receiver : Component {
  std::map<std::string, int> calls;
  std::vector<uint64_t> frames;  // frame of every call
  void Listen(const std::string& method) {
    Expose(method, [this, method] {
      ++calls[method];
      frames.push_back(world().Time().frameCount);
    });
  }
  int Count(const std::string& m) const {
    auto it = calls.find(m);
    return it == calls.end() ? 0 : it->second;
  }
};

struct Rig {
  Entity* root;
  Entity* body;
  Entity* arm;
  Animator* animator;
  Receiver* receiver;
};

inline Rig MakeRig(World& w, std::shared_ptr<const AnimatorController> controller) {
  Rig r{};
  r.root = &w.CreateEntity("Enemy");
  r.body = &w.CreateEntity("Body", r.root);
  r.arm = &w.CreateEntity("Arm", r.body);
  r.receiver = &r.root->Add<Receiver>();
  r.animator = &r.root->Add<Animator>();
  r.animator->controller = std::move(controller);
  return r;
}

inline std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop) {
  return std::make_shared<AnimationClip>(std::move(name), length, loop);
}

}  // namespace animfix
