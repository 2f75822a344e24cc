#pragma once
#include "platform/math/MathUtil.h"

namespace platform {

class Collider;
class RigidBody;
class Entity;

struct RaycastHit {
  Collider* collider = nullptr;
  RigidBody* body = nullptr;  // the body the collider belongs to, if any
  Entity* entity = nullptr;   // the collider's entity
  Vec3 point{0.f};
  Vec3 normal{0.f};
  float distance = 0.f;
};

}  // namespace platform
