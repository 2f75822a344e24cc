/*
 * The agent's side of crowd navigation: it records what is wanted (destination, stop flag) and
 * reads or overrides the velocity in the Detour crowd. NavMesh, a friend, works on the private
 * state. A crowdIndex_ of -1 means the agent has no crowd slot, so each crowd access checks it
 * first.
 */
#include "platform/navigation/NavAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMesh.h"

namespace platform {

void NavAgent::OnEnable() { world().Service<NavMesh>().Attach(*this); }

void NavAgent::OnDisable() {
  // Looks the service up without requiring it, and the index is reset either way so no stale slot
  // is used later.
  if (NavMesh* nav = world().FindService<NavMesh>()) nav->Detach(*this);
  crowdIndex_ = -1;
}

bool NavAgent::SetDestination(Vec3 target) {
  NavMesh* nav = world().FindService<NavMesh>();
  if (!nav || !IsOnMesh()) {
    hasDestination_ = true;
    destination_ = target;
    return false;
  }
  uint32_t ref;
  Vec3 onMesh;
  // Snap only tests that mesh is in reach; the destination kept is the caller's point, not the
  // snapped one.
  if (!nav->Snap(target, Vec3(NavMesh::kPlaceReach, NavMesh::kPlaceReachUp, NavMesh::kPlaceReach),
                 ref, onMesh))
    return false;
  hasDestination_ = true;
  destination_ = target;
  return true;
}

Vec3 NavAgent::Destination() const {
  return hasDestination_ ? destination_ : entity().Position();
}

void NavAgent::ResetPath() {
  hasDestination_ = false;
  remaining_ = 0.f;
}

Vec3 NavAgent::Velocity() const {
  NavMesh* nav = world().FindService<NavMesh>();
  if (!nav || !nav->crowd_ || crowdIndex_ < 0) return Vec3(0.f);
  const float* v = nav->crowd_->getAgent(crowdIndex_)->vel;
  return Vec3(v[0], v[1], v[2]);
}

void NavAgent::SetVelocity(Vec3 velocity) {
  NavMesh* nav = world().FindService<NavMesh>();
  if (!nav || !nav->crowd_ || crowdIndex_ < 0) return;
  dtCrowdAgent* ag = nav->crowd_->getEditableAgent(crowdIndex_);
  // Replaces the actual, avoidance-adjusted and desired velocities together, so no older steering
  // value remains to pull the agent back.
  dtVcopy(ag->vel, &velocity.x);
  dtVcopy(ag->nvel, &velocity.x);
  dtVcopy(ag->dvel, &velocity.x);
}

float NavAgent::RemainingDistance() const { return hasDestination_ ? remaining_ : 0.f; }

bool NavAgent::Warp(Vec3 position) {
  NavMesh* nav = world().FindService<NavMesh>();
  if (!nav || !nav->HasMesh()) return false;
  // An active agent is placed through NavMesh; an inactive one only has its entity moved.
  if (IsActiveAndEnabled()) return nav->Place(*this, position);
  uint32_t ref;
  Vec3 onMesh;
  if (!nav->Snap(position,
                 Vec3(NavMesh::kPlaceReach, NavMesh::kPlaceReachUp, NavMesh::kPlaceReach), ref,
                 onMesh))
    return false;
  entity().SetPosition(onMesh);
  return true;
}

}  // namespace platform
