#pragma once
#include <vector>

#include "platform/math/MathUtil.h"
#include "platform/physics/ContactPoint.h"

namespace platform {

class Collider;
class RigidBody;
class Entity;

// A collision as seen by one side. collider/body/entity are the OTHER side.
// relativeVelocity is this side's velocity minus the other's, taken before the step that
// made the contact (so an impact speed is not already absorbed by the solver).
struct Contact {
  Collider* collider = nullptr;
  RigidBody* body = nullptr;
  Entity* entity = nullptr;
  Collider* thisCollider = nullptr;
  std::vector<ContactPoint> points;
  Vec3 relativeVelocity{0.f};
};

}  // namespace platform
