#pragma once
// Blood particle effects of enemy deaths and shot-off limbs. Each copy ends itself once
// its particles have died.
#include "platform/core/Template.h"

namespace content {

// The burst where an enemy is gibbed; it sprays along its forward axis.
const platform::Template& BloodExplosionTemplate();
// Where a pellet strikes flesh: a short spray back along the hit normal.
const platform::Template& BloodParticlesTemplate();
// The stream from a shot-off head or arm.
const platform::Template& HeadBloodGushTemplate();
const platform::Template& ArmBloodGushTemplate();

}  // namespace content
