#pragma once
#include "platform/math/MathUtil.h"

namespace platform {

class CharacterController;
class Collider;
class RigidBody;
class Entity;

// A collider run into during CharacterController::Move. moveDirection is the unit
// direction of the whole delta passed to Move; moveLength its length.
struct ControllerHit {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;
  RigidBody* body = nullptr;
  Entity* entity = nullptr;
  Vec3 point{0.f};
  Vec3 normal{0.f};
  Vec3 moveDirection{0.f};
  float moveLength = 0.f;
};

}  // namespace platform
