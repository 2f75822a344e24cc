#pragma once
// A capsule moved by Move(delta) with sweep-and-slide against solid colliders. It is a
// collider itself (so a trigger it walks into is handed this object) and sits in the
// simulation as a kinematic capsule: it blocks bodies, bodies never push it.
// The capsule stays upright; its centre is the entity origin plus Rotation() * center
// (a character whose origin is at its feet sets center to half its height).
// skinWidth is the tolerance of the grounded test below the capsule. Ground is a contact
// with a walkable normal or the edge of a walkable face (a step's nose); walking climbs
// on to ground up to stepOffset above the capsule's bottom, never higher.
#include <vector>

#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"

namespace platform {

class CharacterController : public Collider {
 public:
  float height = 2.f;
  float radius = 0.5f;
  float slopeLimit = 45.f;  // degrees
  float stepOffset = 0.3f;
  float skinWidth = 0.08f;

  // Moves by delta, sliding along what it runs into, climbing steps up to stepOffset.
  // Hits are reported to the entity's components (OnControllerHit) before Move returns.
  void Move(Vec3 delta);
  bool IsGrounded() const { return grounded_; }
  Vec3 Velocity() const { return velocity_; }

  Vec3 WorldCenter() const override;
  Quat WorldRotation() const override { return kIdentity; }

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(Vec3 scale) override;
  bool CanJoinBody() const override { return false; }
  bool IsController() const override { return true; }
  Vec3 ShapeScale() const override { return Vec3(1.f); }

 private:
  friend class PhysicsWorld;
  struct SweepHit {
    Collider* collider = nullptr;
    Vec3 point{0.f};
    Vec3 normal{0.f};
    float fraction = 1.f;
  };
  // Slides from pos along move; horizontal passes treat every hit as a wall.
  Vec3 Slide(Vec3 pos, Vec3 move, bool horizontal, bool stopOnWalkable, bool* landed);
  // One sweep of the capsule; false when nothing solid is met.
  bool Sweep(Vec3 from, Vec3 to, SweepHit* hit) const;
  // Whether a contact can be stood on: a walkable normal, or the edge of a walkable face.
  bool IsGround(Vec3 normal, Vec3 point, Vec3 capsuleCentre) const;
  // The walk with step climbing; false (and nothing recorded) when no step fits.
  bool StepMove(Vec3 pos, Vec3 horiz, float drop, Vec3* result);
  void Record(const SweepHit& hit);
  // Pushes a capsule that starts inside solid static geometry out along the shortest way.
  Vec3 Depenetrate(Vec3 pos);

  bool grounded_ = false;
  Vec3 velocity_{0.f};
  float builtRadius_ = -1.f;
  float builtHeight_ = -1.f;
  std::vector<SweepHit> hits_;
};

}  // namespace platform
