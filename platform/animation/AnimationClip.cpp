/*
 * Builds clips key by key and samples them at a given time. The builders keep every key list and
 * the event list sorted by time as they insert, and sampling depends on that order, because it
 * finds the surrounding keys by binary search. Lists filled directly must be sorted too.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>

namespace platform {

namespace {

// Only an exactly equal time replaces a key; times that differ by rounding give two keys.
template <class T>
void InsertKey(std::vector<AnimationClip::Key<T>>& keys, float time, T value) {
  auto it = std::lower_bound(keys.begin(), keys.end(), time,
                             [](const AnimationClip::Key<T>& k, float t) { return k.time < t; });
  if (it != keys.end() && it->time == time) it->value = value;
  else keys.insert(it, {time, value});
}

// Index of the last key at or before `time`, and the blend toward the next one.
template <class T>
std::pair<size_t, float> Locate(const std::vector<AnimationClip::Key<T>>& keys, float time) {
  // With keys at 0, 1 and 3 and time 2, this finds the key at 3, so the result is index 1 and
  // blend 0.5.
  auto it = std::upper_bound(keys.begin(), keys.end(), time,
                             [](float t, const AnimationClip::Key<T>& k) { return t < k.time; });
  if (it == keys.begin()) return {0, 0.f};
  size_t i = static_cast<size_t>(it - keys.begin()) - 1;
  if (i + 1 >= keys.size()) return {i, 0.f};
  const float span = keys[i + 1].time - keys[i].time;
  return {i, span > 0.f ? (time - keys[i].time) / span : 0.f};
}

}  // namespace

// The returned reference lasts only until another curve is appended, which may move the vector's
// contents.
AnimationClip::BoneCurve& AnimationClip::CurveFor(std::string_view bone) {
  for (auto& c : curves)
    if (c.bone == bone) return c;
  curves.push_back({std::string(bone), {}, {}, {}});
  return curves.back();
}

AnimationClip& AnimationClip::KeyPosition(std::string_view bone, float time, Vec3 value) {
  InsertKey(CurveFor(bone).position, time, value);
  return *this;
}

AnimationClip& AnimationClip::KeyRotation(std::string_view bone, float time, Quat value) {
  InsertKey(CurveFor(bone).rotation, time, glm::normalize(value));
  return *this;
}

AnimationClip& AnimationClip::KeyScale(std::string_view bone, float time, Vec3 value) {
  InsertKey(CurveFor(bone).scale, time, value);
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string method) {
  // Inserting after equal times keeps simultaneous events in the order they were added.
  auto it = std::upper_bound(events.begin(), events.end(), time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events.insert(it, {time, std::move(method)});
  return *this;
}

const AnimationClip::BoneCurve* AnimationClip::FindCurve(std::string_view bone) const {
  for (const auto& c : curves)
    if (c.bone == bone) return &c;
  return nullptr;
}

Vec3 AnimationClip::Sample(const std::vector<Key<Vec3>>& keys, float time) {
  if (keys.empty()) return Vec3(0.f);
  auto [i, t] = Locate(keys, time);
  // Also covers the last key, for which Locate returns blend 0 and keys[i + 1] would lie past the
  // end.
  if (t <= 0.f) return keys[i].value;
  return keys[i].value + (keys[i + 1].value - keys[i].value) * t;
}

Quat AnimationClip::Sample(const std::vector<Key<Quat>>& keys, float time) {
  if (keys.empty()) return kIdentity;
  auto [i, t] = Locate(keys, time);
  if (t <= 0.f) return keys[i].value;
  return Slerp(keys[i].value, keys[i + 1].value, t);
}

}  // namespace platform
