#pragma once
// Base of everything attached to an entity. The world calls the hooks:
//   OnCreate   at once when added (scene builds and spawns: once the whole tree exists,
//              lowest execution order first)
//   OnEnable / OnDisable  when the component becomes (in)active and enabled
//   OnStart    once, before its first frame step (step 1 of the frame)
//   OnPhysicsStep, OnTriggerEntered, OnCollided  (step 2)
//   OnFrame    every frame (step 3)
//   OnControllerHit  while a character controller on the entity moves
//   OnFocusChanged   when the application gains or loses focus
//   OnDestroy  just before removal at the end of a frame
// A class sets its execution order with `static constexpr int kOrder = N;`. Hooks are
// overridden as public members: Entity::Add reads which steps a class has.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {

class Entity;
class World;
class Collider;
struct Contact;
struct ControllerHit;

class Component : public Object {
 public:
  static constexpr int kOrder = 0;

  Component() = default;
  virtual ~Component() = default;

  Entity& entity() const { return *entity_; }
  World& world() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool IsActiveAndEnabled() const;
  int Order() const { return order_; }
  uint64_t Sequence() const { return seq_; }
  bool HasStarted() const { return started_; }
  bool IsPendingDestroy() const { return pendingDestroy_; }

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}
  virtual void OnFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnTriggerEntered(Collider&) {}
  virtual void OnCollided(const Contact&) {}
  virtual void OnControllerHit(const ControllerHit&) {}
  virtual void OnFocusChanged(bool /*focused*/) {}
  virtual void OnDestroy() {}

  // Calls by name. A component exposes methods under names; Invoke and animation events
  // and Entity::SendMessage reach them by name.
  void Expose(std::string name, std::function<void()> fn);
  template <class C>
  void Expose(std::string name, void (C::*method)()) {
    C* self = static_cast<C*>(this);
    Expose(std::move(name), [self, method] { (self->*method)(); });
  }
  bool HasExposed(std::string_view name) const;
  // Runs the method exposed as `name`; false when there is none.
  bool CallExposed(std::string_view name);

  void Invoke(const std::string& name, float delaySeconds);
  void InvokeRepeating(const std::string& name, float firstDelay, float period);
  bool IsInvoking(const std::string& name) const;
  void CancelInvoke(const std::string& name);
  void CancelInvoke();

  // Starts a routine owned by this component; it runs at once to its first co_await.
  uint64_t StartRoutine(Routine routine);
  void StopRoutine(uint64_t id);
  void StopAllRoutines();

  // Shorthands for the clock.
  float DeltaTime() const;
  double Now() const;

 private:
  friend class Entity;
  friend class World;
  struct Exposed {
    std::string name;
    std::function<void()> fn;
  };

  Entity* entity_ = nullptr;
  int order_ = 0;
  uint64_t seq_ = 0;
  bool enabled_ = true;
  bool created_ = false;        // OnCreate has run
  bool started_ = false;        // OnStart has run
  bool notifiedActive_ = false; // OnEnable told, OnDisable not yet
  bool pendingDestroy_ = false;
  bool removed_ = false;
  // Whether the class overrides OnFrame / OnPhysicsStep: the world steps only those.
  bool stepsFrame_ = true;
  bool stepsPhysics_ = true;
  std::vector<Exposed> exposed_;
};

}  // namespace platform
