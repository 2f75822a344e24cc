#pragma once
// The zombie and skeleton templates: a root with a collider on the enemy layer, two skins
// (the first active), each a bone hierarchy with a ragdoll, a skin renderer and an
// animator, and synthesized groans.
#include "platform/core/Template.h"

namespace content {

const platform::Template& ZombieTemplate();
const platform::Template& SkeletonTemplate();

}  // namespace content
