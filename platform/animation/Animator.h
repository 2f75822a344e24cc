#pragma once
// Plays an AnimatorController on its entity: holds the parameter values, runs the state
// machine, writes the local transforms of the bones its clips key and raises the clips'
// events as calls by name on this entity's components (Entity::SendMessage).
//
// The AnimationSystem updates it in step 5 of the frame while it is active and enabled
// and speed is above 0; otherwise the bones stay where they are and no event fires.
// Events fire as play time crosses them, once per pass of a looping clip, also when one
// frame jumps over them; events at time 0 fire as the state is entered. Only the current
// state raises events, not the one being faded out.
//
// Parameters are those the controller declares; setting an unknown name (or with the
// wrong type) does nothing and logs one line per name. Assigning another controller
// starts it afresh from its default state with its default values.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class Animator : public Component {
 public:
  std::shared_ptr<const AnimatorController> controller;
  float speed = 1.f;  // multiplies every state's speed; 0 (or below) pauses

  void OnCreate() override;

  void SetFloat(std::string_view name, float value);
  // Moves the value toward `value`, critically damped over about `dampTime` seconds.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  float GetFloat(std::string_view name) const;
  void SetInt(std::string_view name, int value);
  int GetInt(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  // Stays set until a transition that tests it fires, or until reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  // Empty before a controller with states is in place.
  std::string CurrentState() const;
  // Play time of the current state in passes of its clip (past 1 while it loops).
  float NormalizedTime() const;
  bool IsInTransition() const { return fading_; }

  // One animation step of `dt` seconds (the AnimationSystem calls it).
  void Update(float dt);

 private:
  struct Value {
    float f = 0.f;
    int i = 0;
    bool b = false;  // bools and triggers
  };
  struct ResolvedTransition {
    const AnimatorController::Transition* source;
    int from;  // -1: any state
    int to;
    std::vector<int> parameters;  // per condition; -1 when undeclared
  };
  struct BoneBinding {
    bool bound = false;
    const AnimationClip* clip = nullptr;
    std::vector<Ref<Entity>> bones;  // per curve of the clip
  };
  struct HeldPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };

  void Bind();
  // The value a getter reads: the live one, or the declared default before binding.
  Value Read(std::string_view name) const;
  int Lookup(std::string_view name, AnimatorController::ParameterType type, const char* what);
  void Warn(const std::string& key, const std::string& line);
  bool StillRunning(const AnimatorController* bound) const;
  void Enter(int state, float fade);
  bool FireEntryEvents();
  bool FireEvents(double lo, double hi);
  bool Fire(const std::string& method);
  bool TryTransitions();
  bool Holds(const ResolvedTransition& r) const;
  BoneBinding& BonesFor(int state);
  double ClipLength() const;
  void ApplyPose();

  // Bound lazily, so the controller may be assigned after the component is added.
  std::shared_ptr<const AnimatorController> bound_;
  std::vector<Value> values_;
  std::vector<float> dampVelocity_;
  std::vector<ResolvedTransition> transitions_;
  std::vector<BoneBinding> bindings_;
  int current_ = -1;
  double stateTime_ = 0.0;
  bool entered_ = false;
  bool fading_ = false;
  float fadeElapsed_ = 0.f;
  float fadeDuration_ = 0.f;
  std::vector<HeldPose> fadeFrom_;  // per curve of the current state's clip
  std::unordered_set<std::string> warned_;
};

}  // namespace platform
