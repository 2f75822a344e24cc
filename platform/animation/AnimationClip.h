#pragma once
// Keyframed local transforms of named bones, plus named events. A bone is a descendant of
// the animated entity found by name (depth first); the empty name keys the animated
// entity itself. Positions and scales blend linearly, rotations along the shorter arc.
// Before the first key a channel holds the first value, after the last the last value.
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationEvent.h"
#include "platform/math/MathUtil.h"

namespace platform {

class AnimationClip {
 public:
  template <class T>
  struct Key {
    float time;
    T value;
  };
  struct BoneCurve {
    std::string bone;
    std::vector<Key<Vec3>> position;  // each list sorted by time; empty: channel not keyed
    std::vector<Key<Quat>> rotation;
    std::vector<Key<Vec3>> scale;
  };

  AnimationClip() = default;
  AnimationClip(std::string clipName, float clipLength, bool looping)
      : name(std::move(clipName)), length(clipLength), loop(looping) {}

  std::string name;
  float length = 1.f;  // seconds
  bool loop = true;
  std::vector<BoneCurve> curves;
  std::vector<AnimationEvent> events;

  // Builders. A key at a time already keyed replaces it; keys may be added in any order.
  AnimationClip& KeyPosition(std::string_view bone, float time, Vec3 value);
  AnimationClip& KeyRotation(std::string_view bone, float time, Quat value);
  AnimationClip& KeyEuler(std::string_view bone, float time, Vec3 degrees) {
    return KeyRotation(bone, time, Euler(degrees));
  }
  AnimationClip& KeyScale(std::string_view bone, float time, Vec3 value);
  AnimationClip& AddEvent(float time, std::string method);

  const BoneCurve* FindCurve(std::string_view bone) const;

  static Vec3 Sample(const std::vector<Key<Vec3>>& keys, float time);
  static Quat Sample(const std::vector<Key<Quat>>& keys, float time);

 private:
  BoneCurve& CurveFor(std::string_view bone);
};

}  // namespace platform
