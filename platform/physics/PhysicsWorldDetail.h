#pragma once
// What the parts of PhysicsWorld share: how a Bullet object says which component it
// stands for, and the creation-order helpers. Only for platform/physics .cpp files.
#include <algorithm>
#include <vector>

#include "platform/core/Component.h"

namespace platform::physics_detail {

// User index of a Bullet object: a collider's own object, or a rigid body.
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;

// Broadphase filter group of a Bullet object, set when it is added: the pair filter turns
// away a pair with neither a dynamic body nor a trigger from the proxies alone, without
// reaching into the components (most pairs of a crowd are kinematic hit zones and statics).
// Every group is nonzero, so queries with the default filter still see every object.
constexpr int kGroupOther = 1;
constexpr int kGroupDynamic = 2;
constexpr int kGroupTrigger = 4;

// How far a trigger, or a static or kinematic solid, may move before its broadphase box
// is moved (PlaceLoose). Triggers are few and wide; solids are many small hit zones,
// whose loose boxes a ray has to test.
constexpr float kTriggerSlack = 0.5f;
constexpr float kMoverSlack = 0.2f;

inline bool BySequence(const Component* a, const Component* b) { return a->Sequence() < b->Sequence(); }

template <class T>
void InsertSorted(std::vector<T*>& v, T* item) {
  v.insert(std::upper_bound(v.begin(), v.end(), item, BySequence), item);
}

// Found by its sequence, not by a scan.
template <class T>
void EraseSorted(std::vector<T*>& v, T* item) {
  auto it = std::lower_bound(v.begin(), v.end(), item, BySequence);
  if (it != v.end() && *it == item) v.erase(it);
  else std::erase(v, item);
}

}  // namespace platform::physics_detail
