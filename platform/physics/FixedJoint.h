#pragma once
#include "platform/physics/Joint.h"

namespace platform {

// Holds the two bodies in the relative pose they had when the joint was made.
class FixedJoint : public Joint {
 protected:
  std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b, bool bIsWorld) override;
};

}  // namespace platform
