#pragma once
// Moves its entity along paths on the world's navigation mesh, avoiding other agents.
//
// When it becomes active (added, enabled, or its entity activated) it stands its entity on
// the nearest mesh point within NavMesh::kPlaceReach; with no mesh in reach it waits and
// is placed once a mesh is built. Inactive or disabled, it leaves the crowd and keeps its
// destination. Moving the entity by hand re-places the agent where the entity now is.
// It moves in NavMesh::LateFrame and turns its entity about +Y only.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/MathUtil.h"

namespace platform {

class NavMesh;

class NavAgent : public Component {
 public:
  float speed = 3.5f;            // units per second
  float angularSpeed = 120.f;    // degrees per second
  float acceleration = 8.f;      // units per second squared, speeding up and braking
  float stoppingDistance = 0.f;  // comes to rest this far (along the path) from the goal
  float radius = 0.5f;           // for avoiding other agents
  float height = 2.f;

  // False when the agent is not on a mesh yet (the destination is kept and used once it
  // is placed) or no mesh is near `target` (nothing changes). Setting (nearly) the same
  // point again keeps the current path.
  bool SetDestination(Vec3 target);
  // The last destination set; the entity's position when none was.
  Vec3 Destination() const;
  bool HasDestination() const { return hasDestination_; }
  // Forgets the destination; the agent brakes to a halt.
  void ResetPath();

  // A stopped agent brakes to a halt and keeps its path; unstopped, it goes on.
  bool IsStopped() const { return stopped_; }
  void SetStopped(bool stopped) { stopped_ = stopped; }

  // Current velocity; setting it replaces the agent's velocity at once (zero halts it).
  Vec3 Velocity() const;
  void SetVelocity(Vec3 velocity);

  // Along the path to the destination (straight-line while a path is being found);
  // 0 without a destination.
  float RemainingDistance() const;
  bool IsOnMesh() const { return crowdIndex_ >= 0; }
  // Places the agent (and its entity) on the mesh point nearest `position`; false when
  // there is no mesh near it.
  bool Warp(Vec3 position);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMesh;

  int crowdIndex_ = -1;
  Vec3 placedAt_{0.f};       // where the agent last put its entity (world)
  bool hasDestination_ = false;
  Vec3 destination_{0.f};
  bool requested_ = false;   // the crowd has been given requestedTarget_
  Vec3 requestedTarget_{0.f};
  bool stopped_ = false;
  float remaining_ = 0.f;
  bool reportedUnplaced_ = false;
};

}  // namespace platform
