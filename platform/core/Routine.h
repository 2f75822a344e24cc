#pragma once
// Timed sequences as C++20 coroutines:
//
//   Routine Door::Open() { co_await Wait(1.5); ... }
//   StartRoutine(Open());
//
// A routine runs at once up to its first co_await, then resumes in step 4 of the first
// later frame in which its wait has passed. Its owning component's removal ends it, and
// so does the owner's entity going inactive.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace platform {

class World;

class Routine {
 public:
  struct promise_type {
    World* world = nullptr;
    double wakeAt = 0.0;
    uint64_t notBeforeFrame = 0;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  Handle Release() { return std::exchange(h_, {}); }

 private:
  Handle h_{};
};

// co_await Wait(seconds): resume once that much game time has passed (never in the same
// frame; Wait(0) means the next frame).
struct Wait {
  double seconds;
  explicit Wait(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct NextFrame : Wait {
  NextFrame() : Wait(0.0) {}
};

}  // namespace platform
