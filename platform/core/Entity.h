#pragma once
// A scene object: name, tag, layer, active flag, parent and ordered children, a local
// pose with world accessors, and the components it owns.
//
// The world pose is cached: any change of the local pose or of the parent marks the entity
// and its whole subtree stale, and the next world read rebuilds it from the parent's cached
// pose (so a read costs one step, not a walk up the chain). The results are the same, bit
// for bit, as building them from the chain at every read.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/MathUtil.h"

namespace platform {

class World;
class Scene;

class Entity : public Object {
 public:
  Entity(World& world, Scene* scene, std::string name, uint64_t id);
  ~Entity();

  uint64_t Id() const { return id_; }
  World& world() const { return *world_; }
  Scene* GetScene() const { return scene_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);  // clamped to 0..31

  // Active flag of its own, and whether it and every parent are active.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);
  bool IsPendingDestroy() const { return pendingDestroy_; }

  // Hierarchy.
  Entity* Parent() const { return parent_; }
  const std::vector<Entity*>& Children() const { return children_; }
  size_t ChildCount() const { return children_.size(); }
  Entity* Child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  // keepWorldPose: the entity stays where it is in the world; otherwise its local pose is
  // kept and it moves with the new parent.
  void SetParent(Entity* parent, bool keepWorldPose = true);
  Entity* FindChild(std::string_view name) const;       // direct children only
  Entity* FindDescendant(std::string_view name) const;  // depth first, any depth
  Entity& Root();
  bool IsDescendantOf(const Entity& other) const;

  // Local pose (relative to the parent).
  Vec3 LocalPosition() const { return localPos_; }
  void SetLocalPosition(Vec3 p);
  Quat LocalRotation() const { return localRot_; }
  void SetLocalRotation(Quat q);
  Vec3 LocalEuler() const { return platform::EulerAngles(localRot_); }
  void SetLocalEuler(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);

  // World pose.
  Vec3 Position() const;
  void SetPosition(Vec3 p);
  Quat Rotation() const;
  void SetRotation(Quat q);
  Vec3 EulerAngles() const { return platform::EulerAngles(Rotation()); }
  void SetEuler(Vec3 degrees) { SetRotation(Euler(degrees)); }
  void SetPose(Vec3 p, Quat q);
  Vec3 LossyScale() const;
  Mat4 LocalToWorld() const;
  Mat4 WorldToLocal() const;
  Vec3 Forward() const { return Rotation() * kForward; }
  Vec3 Right() const { return Rotation() * kRight; }
  Vec3 Up() const { return Rotation() * kUp; }
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(Rotation()) * world; }
  void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }
  void TurnAboutUp(float degrees) { SetLocalRotation(localRot_ * AngleAxis(degrees, kUp)); }
  void LookAt(Vec3 target, Vec3 up = kUp);
  // Grows whenever this entity's own local pose is written.
  uint64_t PoseVersion() const { return poseVersion_; }
  // Grows whenever any entity's local pose is written: while it stays the same, nothing
  // has moved (services skip their pose checks).
  static uint64_t PoseEpoch() { return poseEpoch_; }
  // A service that keeps copies of world poses (physics) watches the entities it copies:
  // WatchedPoseEpoch grows whenever a watched entity's world pose may have changed since it
  // was last read, so while it stays the same none of those copies is out of date.
  void WatchPose() { poseWatched_ = true; }
  static uint64_t WatchedPoseEpoch() { return watchedPoseEpoch_; }
  // Differs from the value read last time whenever the world pose (position, rotation,
  // scale) may have changed since: a write of its own local pose or an ancestor's, or a
  // new parent anywhere up the chain. Equal values mean the world pose is unchanged, so
  // a copy of it (a physics body, a draw item) needs no update. Reading it brings the
  // cached world pose up to date.
  uint64_t TransformVersion() const {
    UpdateWorld();
    return transformVersion_;
  }

  // Components.
  template <class T, class... Args>
  T& Add(Args&&... args);
  template <class T>
  T* Get() const;
  template <class T>
  std::vector<T*> GetAll() const;
  // This entity first, then its children depth first; inactive entities are skipped
  // unless asked for.
  template <class T>
  T* GetInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetAllInChildren(bool includeInactive = false) const;
  // This entity, then its parents.
  template <class T>
  T* GetInParent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Calls the method exposed as `method` on every component of this entity; returns how
  // many had one.
  int SendMessage(std::string_view method);

 private:
  friend class World;
  void Attach(std::unique_ptr<Component> c, int order, bool stepsFrame, bool stepsPhysics);
  void RefreshActive();
  void Touch() {
    ++poseVersion_;
    ++poseEpoch_;
    InvalidateWorld();
  }
  // Marks this entity and its subtree stale; a stale entity's subtree is stale already.
  void InvalidateWorld() {
    if (worldStale_) return;  // and so not read since the last change, a watched one counted then
    worldStale_ = true;
    if (poseWatched_) ++watchedPoseEpoch_;
    for (Entity* c : children_) c->InvalidateWorld();
  }
  void UpdateWorld() const {
    if (worldStale_) RebuildWorld();
  }
  void RebuildWorld() const;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  World* world_;
  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  uint64_t id_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool pendingDestroy_ = false;
  bool removing_ = false;
  Entity* parent_ = nullptr;
  std::vector<Entity*> children_;
  Vec3 localPos_{0.f};
  Quat localRot_{1.f, 0.f, 0.f, 0.f};
  Vec3 localScale_{1.f};
  uint64_t poseVersion_ = 0;
  static inline uint64_t poseEpoch_ = 0;
  bool poseWatched_ = false;
  static inline uint64_t watchedPoseEpoch_ = 0;
  // The world pose, built from the parent's on the first read after a change.
  mutable bool worldStale_ = true;
  mutable bool inverseStale_ = true;
  mutable uint64_t transformVersion_ = 0;
  mutable Vec3 worldPos_{0.f};
  mutable Quat worldRot_{1.f, 0.f, 0.f, 0.f};
  mutable Vec3 worldScale_{1.f};
  mutable Mat4 localToWorld_{1.f};
  mutable Mat4 worldToLocal_{1.f};
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& Entity::Add(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "Add<T> takes a component type");
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *c;
  // Name lookup finds the most derived declaration: still Component's means no override.
  constexpr bool stepsFrame = !std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>;
  constexpr bool stepsPhysics = !std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>;
  Attach(std::move(c), T::kOrder, stepsFrame, stepsPhysics);
  return ref;
}

template <class T>
T* Entity::Get() const {
  for (const auto& c : components_)
    if (!c->removed_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Entity::GetAll() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (!c->removed_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
void Entity::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (c->removed_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (Entity* ch : children_) {
    ch->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* Entity::GetInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> Entity::GetAllInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* Entity::GetInParent() const {
  for (const Entity* e = this; e; e = e->parent_)
    if (T* t = e->Get<T>()) return t;
  return nullptr;
}

}  // namespace platform
