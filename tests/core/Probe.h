/*
 * Lets a test check the order of hooks across several components: probes given the same trace
 * append "name:hook" lines to it, and Only picks out the lines of one kind.
 */
#pragma once
// A component that writes every hook it receives into a shared trace.
#include <string>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/World.h"

namespace probe {

using Trace = std::vector<std::string>;

// Each N makes a separate component type with its own kOrder. The trace is held by reference and
// written to as late as OnDestroy, so it must outlive the probe.
template <int N>
class Probe : public platform::Component {
 public:
  static constexpr int kOrder = N;
  Probe(Trace& t, std::string tag) : trace(t), name(std::move(tag)) {}
  void OnCreate() override { trace.push_back(name + ":create"); }
  void OnStart() override { trace.push_back(name + ":start"); }
  void OnFrame() override {
    trace.push_back(name + ":frame");
    ++frames;
  }
  void OnPhysicsStep() override {
    // Physics steps are left out unless a test sets tracePhysics.
    if (tracePhysics) trace.push_back(name + ":physics");
  }
  void OnEnable() override { trace.push_back(name + ":enable"); }
  void OnDisable() override { trace.push_back(name + ":disable"); }
  void OnDestroy() override { trace.push_back(name + ":destroy"); }
  Trace& trace;
  std::string name;
  int frames = 0;
  bool tracePhysics = false;
};

// Keeps order and duplicates: ":frame" keeps "a:frame" and drops "a:start". The size check must
// come first, because the unsigned subtraction would wrap for a shorter string.
inline std::vector<std::string> Only(const Trace& t, const std::string& suffix) {
  std::vector<std::string> out;
  for (const auto& s : t)
    if (s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0)
      out.push_back(s);
  return out;
}

}  // namespace probe
