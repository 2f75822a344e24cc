#pragma once
// Base of every collider. A collider belongs to the rigid body on its own entity or on the
// nearest parent (solid colliders become parts of that body's compound shape); without a
// body it is static and follows its entity when game code moves it. Triggers and mesh
// colliders always keep a Bullet object of their own that follows their entity.
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/MathUtil.h"

class btCollisionShape;
class btCollisionObject;

namespace platform {

class PhysicsWorld;
class RigidBody;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool on);
  // The body on this entity, else on the nearest parent, else null.
  RigidBody* AttachedBody() const;

  // Offset in the entity's local space. Read every physics step; a change rebuilds.
  Vec3 center{0.f};

  // World pose of the shape's centre.
  virtual Vec3 WorldCenter() const;
  virtual Quat WorldRotation() const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // The shape at the entity's world scale.
  virtual std::unique_ptr<btCollisionShape> BuildShape(Vec3 scale) = 0;
  // Mesh colliders and controllers never join a body's compound.
  virtual bool CanJoinBody() const { return true; }
  virtual bool IsController() const { return false; }
  // Scale the shape is built at (controllers ignore scale).
  virtual Vec3 ShapeScale() const;
  // Size or shape changed: take it out now and rebuild before the next step or query.
  void Changed();

 private:
  friend class PhysicsWorld;
  friend class RigidBody;
  friend class CharacterController;

  PhysicsWorld* physics_ = nullptr;
  bool trigger_ = false;
  bool registered_ = false;
  bool dirty_ = false;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // own object when not part of a body
  RigidBody* bound_ = nullptr;                 // body whose compound holds shape_
  RigidBody* body_ = nullptr;                  // AttachedBody() when last attached
  uint64_t attachId_ = 0;                      // new at every attach: pairs of an old one end
  Vec3 builtScale_{1.f};
  Vec3 builtCenter_{0.f};
  Vec3 boundOffset_{0.f};                      // child pose in the body, as last written
  Quat boundRotation_{1.f, 0.f, 0.f, 0.f};
  int layer_ = 0;
  uint64_t poseKey_ = 0;
  uint64_t shapeKey_ = 0;  // pose key when the scale was last compared
};

}  // namespace platform
