/*
 * Keeps the entity tree, its active flags and the cached world poses. Pose setters end in a local
 * write and Touch, which marks the subtree stale; world reads go through UpdateWorld, which calls
 * RebuildWorld only when needed. World-space setters first convert their value into the parent's
 * space. Changes of activity run down the tree from RefreshActive, which reports each entity whose
 * state flipped to the World.
 */
#include "platform/core/Entity.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/CallEachLive.h"
#include "platform/core/World.h"

namespace platform {

Entity::Entity(World& world, Scene* scene, std::string name, uint64_t id)
    : world_(&world), scene_(scene), name_(std::move(name)), id_(id) {}

Entity::~Entity() = default;

void Entity::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void Entity::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  RefreshActive();
}

void Entity::RefreshActive() {
  // Reads the parent's cached flag, so a parent must be updated before its children; the recursion
  // below keeps that order. A child that is switched off itself stays inactive when its parent
  // comes on.
  const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    world_->RefreshEntity(*this);
  }
  for (Entity* c : children_) c->RefreshActive();
}

void Entity::SetParent(Entity* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  // A cycle would make the upward walks in Root and IsDescendantOf endless.
  if (parent && (parent == this || parent->IsDescendantOf(*this))) {
    world_->Logger().Error("SetParent: '" + name_ + "' cannot go under its own descendant '" + parent->name_ + "'");
    return;
  }
  // The world pose has to be read before parent_ changes; afterwards it would be computed from the
  // new parent.
  const Vec3 pos = Position();
  const Quat rot = Rotation();
  const Vec3 scale = LossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  InvalidateWorld();
  // Detaching to no parent leaves scene_ as it was, for the entity and its subtree.
  if (parent_) {
    parent_->children_.push_back(this);
    // An entity lives in its parent's scene, and so do its children.
    std::vector<Entity*> stack{this};
    while (!stack.empty()) {
      Entity* e = stack.back();
      stack.pop_back();
      e->scene_ = parent_->scene_;
      for (Entity* c : e->children_) stack.push_back(c);
    }
  }
  if (keepWorldPose) {
    SetPose(pos, rot);
    Vec3 ps = parent_ ? parent_->LossyScale() : Vec3(1.f);
    // World scale 6 under a parent of scale 2 gives local scale 3. On an axis where the parent's
    // scale is nearly zero the division is skipped and the world value is used as the local one.
    for (int i = 0; i < 3; ++i) localScale_[i] = std::fabs(ps[i]) > 1e-12f ? scale[i] / ps[i] : scale[i];
  }
  // localScale_ was written directly, and without keepWorldPose no setter ran at all, so the pose
  // counters are advanced here.
  Touch();
  RefreshActive();
  // A child never outlives its parent.
  if (parent_ && parent_->pendingDestroy_) world_->MarkDestroy(*this);
}

Entity* Entity::FindChild(std::string_view name) const {
  for (Entity* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

// Preorder: a child's whole subtree is searched before its next sibling, so a deep match under the
// first child wins over a direct second child of that name. The entity's own name is not tested.
Entity* Entity::FindDescendant(std::string_view name) const {
  for (Entity* c : children_) {
    if (c->name_ == name) return c;
    if (Entity* d = c->FindDescendant(name)) return d;
  }
  return nullptr;
}

Entity& Entity::Root() {
  Entity* e = this;
  while (e->parent_) e = e->parent_;
  return *e;
}

bool Entity::IsDescendantOf(const Entity& other) const {
  for (const Entity* e = parent_; e; e = e->parent_)
    if (e == &other) return true;
  return false;
}

void Entity::SetLocalPosition(Vec3 p) {
  localPos_ = p;
  Touch();
}
void Entity::SetLocalRotation(Quat q) {
  // mat4_cast and the world rotation product expect a unit quaternion; normalizing here stops
  // rounding errors from building up over repeated turns.
  localRot_ = glm::normalize(q);
  Touch();
}
void Entity::SetLocalScale(Vec3 s) {
  localScale_ = s;
  Touch();
}

void Entity::RebuildWorld() const {
  // The same expressions as a walk up the chain, so cached and uncached results agree.
  const Mat4 local =
      glm::translate(Mat4(1.f), localPos_) * glm::mat4_cast(localRot_) * glm::scale(Mat4(1.f), localScale_);
  if (parent_) {
    // Recurses up to the nearest ancestor that is up to date. A fresh entity therefore has fresh
    // ancestors, which lets InvalidateWorld stop at one that is already stale.
    parent_->UpdateWorld();
    worldPos_ = Vec3(parent_->localToWorld_ * Vec4(localPos_, 1.f));
    worldRot_ = glm::normalize(parent_->worldRot_ * localRot_);
    // A product per axis, which cannot express the shear that localToWorld_ may hold when a
    // rotated child sits under a non-uniform scale.
    worldScale_ = parent_->worldScale_ * localScale_;
    localToWorld_ = parent_->localToWorld_ * local;
  } else {
    worldPos_ = localPos_;
    worldRot_ = localRot_;
    worldScale_ = localScale_;
    localToWorld_ = local;
  }
  worldStale_ = false;
  // The inverse is left for WorldToLocal to compute on demand, so entities that never need it
  // don't pay for it.
  inverseStale_ = true;
  ++transformVersion_;
}

Vec3 Entity::Position() const {
  UpdateWorld();
  return worldPos_;
}

// Under an unrotated parent at x = 10 with scale 2, world x = 14 becomes local x = 2.
void Entity::SetPosition(Vec3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

Quat Entity::Rotation() const {
  UpdateWorld();
  return worldRot_;
}

void Entity::SetRotation(Quat q) { SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q); }

void Entity::SetPose(Vec3 p, Quat q) {
  SetPosition(p);
  SetRotation(q);
}

Vec3 Entity::LossyScale() const {
  UpdateWorld();
  return worldScale_;
}

Mat4 Entity::LocalToWorld() const {
  UpdateWorld();
  return localToWorld_;
}

Mat4 Entity::WorldToLocal() const {
  UpdateWorld();
  if (inverseStale_) {
    worldToLocal_ = glm::inverse(localToWorld_);
    inverseStale_ = false;
  }
  return worldToLocal_;
}

Vec3 Entity::TransformPoint(Vec3 local) const { return Vec3(LocalToWorld() * Vec4(local, 1.f)); }

Vec3 Entity::InverseTransformPoint(Vec3 world) const { return Vec3(WorldToLocal() * Vec4(world, 1.f)); }

void Entity::LookAt(Vec3 target, Vec3 up) {
  const Vec3 d = target - Position();
  // A target at the entity's own position gives no direction, so the rotation is kept.
  if (glm::length(d) > 1e-6f) SetRotation(LookRotation(d, up));
}

void Entity::Attach(std::unique_ptr<Component> c, int order, bool stepsFrame, bool stepsPhysics) {
  Component& ref = *c;
  ref.entity_ = this;
  ref.order_ = order;
  ref.stepsFrame_ = stepsFrame;
  ref.stepsPhysics_ = stepsPhysics;
  components_.push_back(std::move(c));
  // Registration comes last because OnCreate may run from it, and needs entity_ set and the
  // component in the list. ref stays valid, as moving the unique_ptr does not move the component.
  world_->RegisterComponent(ref);
}

// Disabled components are called too, since this form of CallEachLive filters only those that no
// longer exist.
int Entity::SendMessage(std::string_view method) {
  int count = 0;
  CallEachLive(components_, [&](Component& c) {
    if (c.CallExposed(method)) ++count;
  });
  return count;
}

}  // namespace platform
