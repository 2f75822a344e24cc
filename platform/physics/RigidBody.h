#pragma once
// The entity's own simulated body. Its origin (and centre of mass) is the entity origin;
// its shape is the compound of the solid colliders on the entity and on children without
// a body of their own. A dynamic body drives its entity; a kinematic body follows it.
//
// Units: velocity in metres/second, angular velocity in RADIANS/second (world axes).
// drag and angularDrag are plain fields read every step: each step scales the velocity by
// (1 - drag*h), clamped at zero.
// Any force or velocity write wakes a sleeping body, so a force is never swallowed.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/PhysicsTypes.h"

class btRigidBody;
class btCollisionShape;
class btCompoundShape;

namespace platform {

class PhysicsWorld;
class Collider;
class Joint;

class RigidBody : public Component {
 public:
  RigidBody();
  ~RigidBody() override;

  float Mass() const { return mass_; }
  void SetMass(float mass);
  bool IsKinematic() const { return kinematic_; }
  void SetKinematic(bool on);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  Vec3 Velocity() const;
  void SetVelocity(Vec3 v);
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(Vec3 radiansPerSecond);
  float drag = 0.f;
  float angularDrag = 0.05f;
  void SetCollisionDetection(CollisionDetection mode);
  CollisionDetection GetCollisionDetection() const { return detection_; }

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  // Pushes away from `centre`, moved down by upwardsModifier. Strength falls off linearly
  // with the distance from `centre` to the body: full at the centre, zero at `radius`
  // (nothing beyond it; radius <= 0 means no fall-off).
  void AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier = 0.f,
                         ForceMode mode = ForceMode::Force);

  void Sleep();
  bool IsSleeping() const;
  void WakeUp();
  void SetFreezeRotation(bool on);
  bool FreezeRotation() const { return freezeRotation_; }

  // Where the body is in the simulation (equals the entity pose after each step).
  Vec3 BodyPosition() const;
  Quat BodyRotation() const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Joint;
  friend class RagdollJoint;
  void Restructure();  // flags or mass changed: re-add to the world

  PhysicsWorld* physics_ = nullptr;
  std::unique_ptr<btCollisionShape> emptyShape_;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btRigidBody> body_;
  std::vector<Collider*> colliders_;  // solid colliders in the shape, in creation order
  std::vector<Collider*> riders_;     // every collider that counts this as its body
  std::vector<Joint*> joints_;        // joints built on it, in creation order
  LayerMask colliderLayers_ = 0;      // the layers of the colliders in the shape
  bool childEntityColliders_ = false; // some collider of the shape sits on another entity
  bool singleShape_ = false;          // the one collider's shape is used directly
  bool registered_ = false;
  bool live_ = false;     // active and enabled: wanted in the world
  bool inWorld_ = false;
  bool rebuild_ = false;
  float mass_ = 1.f;
  bool kinematic_ = false;
  bool useGravity_ = true;
  bool freezeRotation_ = false;
  CollisionDetection detection_ = CollisionDetection::Discrete;
  Vec3 force_{0.f};
  Vec3 torque_{0.f};
  Vec3 angularAcceleration_{0.f};
  Vec3 preStepVelocity_{0.f};
  Vec3 kinematicVelocity_{0.f};
  Vec3 stepStart_{0.f};  // where the last step left it (a kinematic body's velocity)
  int layer_ = 0;
  uint64_t poseKey_ = 0;
};

}  // namespace platform
