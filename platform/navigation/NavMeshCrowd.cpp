// The crowd: placing agents on the mesh, their requests and steering, moving their entities.
#include "platform/navigation/NavMesh.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMeshDetail.h"

namespace platform {

using namespace nav_detail;

namespace {

// Most corners PathRemaining() measures one by one; beyond them it adds a straight line to the
// target.
constexpr int kRemainingCorners = 32;

std::string Describe(Vec3 p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return buf;
}

// The agent's size, speeds and the crowd's steering ranges, as the crowd wants them.
void Fill(dtCrowdAgentParams& p, const NavAgent& agent, float maxSpeed, const NavCrowdSettings& s) {
  // Sets sizes, speeds and ranges but not updateFlags, so callers must set or carry those over
  // themselves. Negative agent values are raised to the minimum instead of reaching Detour.
  p.radius = std::max(agent.radius, 0.01f);
  p.height = std::max(agent.height, 0.01f);
  p.maxAcceleration = std::max(agent.acceleration, 0.f);
  p.maxSpeed = maxSpeed;
  p.collisionQueryRange = p.radius * s.collisionRangeRadii;
  p.pathOptimizationRange = p.radius * s.optimizeRangeRadii;
  p.separationWeight = s.separationWeight;
}

}  // namespace

// Replaces the crowd with an empty one; callers follow with PlaceEveryone(). Agents leave first
// because their indices mean nothing in the new crowd. Without a mesh, or if setup fails, crowd_
// stays null.
void NavMesh::ResetCrowd(int capacity) {
  for (auto& r : agents_)
    if (r) Leave(*r);
  crowd_.reset();
  capacity_ = capacity;
  if (!mesh_) return;
  CrowdPtr crowd(dtAllocCrowd(), FreeCrowd);
  if (!crowd || !crowd->init(capacity_, crowdSettings_.maxAgentRadius, mesh_.get())) {
    world_.Logger().Error("NavMesh: setting up the crowd failed");
    return;
  }
  // Slot 0 is the avoidance profile the agents use, since Place() leaves their
  // obstacleAvoidanceType at zero. Starting from a copy keeps Detour's values for the fields not
  // set here.
  dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
  avoid.velBias = crowdSettings_.avoidanceVelocityBias;
  avoid.adaptiveDivs = static_cast<unsigned char>(crowdSettings_.avoidanceDivisions);
  avoid.adaptiveRings = static_cast<unsigned char>(crowdSettings_.avoidanceRings);
  avoid.adaptiveDepth = static_cast<unsigned char>(crowdSettings_.avoidanceDepth);
  crowd->setObstacleAvoidanceParams(0, &avoid);
  crowd_ = std::move(crowd);
}

void NavMesh::PlaceEveryone() {
  for (auto& r : agents_)
    if (r && r->crowdIndex_ < 0) Place(*r, r->entity().Position());
}

// The agent is removed before it is added, so attaching twice leaves one entry. It must be listed
// before Place(), which may rebuild the crowd and find the agent again through the list.
void NavMesh::Attach(NavAgent& agent) {
  std::erase_if(agents_, [&](const Ref<NavAgent>& r) { return !r || r.get() == &agent; });
  agents_.emplace_back(agent);
  agent.reportedUnplaced_ = false;
  Place(agent, agent.entity().Position());
}

void NavMesh::Detach(NavAgent& agent) {
  Leave(agent);
  std::erase_if(agents_, [&](const Ref<NavAgent>& r) { return !r || r.get() == &agent; });
}

// Clearing requested_ makes UpdateRequest() send the destination again once the agent is back in a
// crowd.
void NavMesh::Leave(NavAgent& agent) {
  if (agent.crowdIndex_ >= 0 && crowd_) crowd_->removeAgent(agent.crowdIndex_);
  agent.crowdIndex_ = -1;
  agent.requested_ = false;
}

// Leaves the crowd first, so it also serves to move an agent that is already placed. A failure is
// logged once until the next success or Attach(), because LateFrame() retries every frame.
bool NavMesh::Place(NavAgent& agent, Vec3 near) {
  Leave(agent);
  if (!crowd_) return false;
  uint32_t ref;
  Vec3 onMesh;
  if (!Snap(near, Vec3(kPlaceReach, kPlaceReachUp, kPlaceReach), ref, onMesh)) {
    if (!agent.reportedUnplaced_) {
      world_.Logger().Warning("NavAgent on '" + agent.entity().Name() +
                              "': no navigation mesh near " + Describe(near));
      agent.reportedUnplaced_ = true;
    }
    return false;
  }
  onMesh = OnGround(onMesh);
  dtCrowdAgentParams p{};
  Fill(p, agent, std::max(agent.speed, 0.f), crowdSettings_);
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                  DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  int idx = crowd_->addAgent(&onMesh.x, &p);
  if (idx < 0) {
    // Full: a crowd twice the size, everyone back in.
    ResetCrowd(capacity_ * 2);
    // With 16 slots taken, the crowd is rebuilt with 32. This call normally places the current
    // agent too, through the list, so a second addAgent() would give it two slots; hence the check
    // that follows.
    PlaceEveryone();
    if (agent.crowdIndex_ >= 0) return true;
    idx = crowd_ ? crowd_->addAgent(&onMesh.x, &p) : -1;
    if (idx < 0) return false;
  }
  agent.crowdIndex_ = idx;
  agent.reportedUnplaced_ = false;
  agent.requested_ = false;
  // The straight distance stands in until ApplyMove() measures the path. UpdateParams() reads it
  // earlier in the frame, and a zero would cap the speed at zero.
  agent.remaining_ = agent.hasDestination_ ? Distance(onMesh, agent.destination_) : 0.f;
  Entity& e = agent.entity();
  e.SetPosition(onMesh);
  // Read back from the entity, because LateFrame() compares it with Position() to notice that
  // other code has moved the entity.
  agent.placedAt_ = e.Position();
  return true;
}

void NavMesh::UpdateRequest(NavAgent& agent) {
  const int idx = agent.crowdIndex_;
  dtCrowdAgent* ag = crowd_->getEditableAgent(idx);
  if (!agent.hasDestination_) {
    if (agent.requested_) crowd_->resetMoveTarget(idx);
    agent.requested_ = false;
    return;
  }
  // requestedTarget_ does not move on this return, so a slowly drifting goal adds up until it
  // passes the threshold.
  if (agent.requested_ && Distance(agent.destination_, agent.requestedTarget_) <= crowdSettings_.sameTarget)
    return;
  uint32_t ref;
  Vec3 goal;
  if (!Snap(agent.destination_, Vec3(kPlaceReach, kPlaceReachUp, kPlaceReach), ref, goal)) {
    // Unreachable goal: keep whatever the agent was doing, and do not search every frame.
    agent.requestedTarget_ = agent.destination_;
    return;
  }
  const bool small = agent.requested_ &&
                     Distance(agent.destination_, agent.requestedTarget_) < crowdSettings_.slideTargetReach;
  // A goal that moved a little is followed by dragging the end of the existing path over the mesh,
  // which saves a new search. If the end stops short of the goal, say at a wall, the full request
  // below is made instead.
  if (small && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
    dtQueryFilter filter;
    if (ag->corridor.moveTargetPosition(&goal.x, query_.get(), &filter) &&
        Distance(FromDt(ag->corridor.getTarget()), goal) < 0.05f) {
      // The crowd keeps its own copy of the target beside the corridor's, and the two must agree
      // or it would go on using the old one.
      ag->targetRef = ag->corridor.getLastPoly();
      dtVcopy(ag->targetPos, ag->corridor.getTarget());
      agent.requestedTarget_ = agent.destination_;
      return;
    }
  } else if (small && (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                       ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                       ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH)) {
    // Let the search under way finish; the path's end slides once it has.
    return;
  }
  crowd_->requestMoveTarget(idx, ref, &goal.x);
  agent.requested_ = true;
  agent.requestedTarget_ = agent.destination_;
}

void NavMesh::UpdateParams(NavAgent& agent) {
  // Starting from the current parameters keeps the update flags that Fill() does not touch.
  dtCrowdAgentParams p = crowd_->getAgent(agent.crowdIndex_)->params;
  const float accel = std::max(agent.acceleration, 0.f);
  float maxSpeed = std::max(agent.speed, 0.f);
  if (agent.stopped_ || !agent.hasDestination_) {
    maxSpeed = 0.f;
  } else {
    // Brake so as to come to rest at the stopping distance.
    const float left = std::max(agent.remaining_ - std::max(agent.stoppingDistance, 0.f), 0.f);
    // The speed from which `accel` can stop within `left`, from v * v = 2 * a * d. With
    // acceleration 8, 2 units remaining and a stopping distance of 1, the cap is sqrt(2 * 8 * 1) =
    // 4.
    maxSpeed = std::min(maxSpeed, std::sqrt(2.f * accel * left));
  }
  Fill(p, agent, maxSpeed, crowdSettings_);
  // An agent at rest only needs to be avoided, not to steer.
  if (maxSpeed > 0.f) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  else p.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
  crowd_->updateAgentParameters(agent.crowdIndex_, &p);
}

// Sums the lengths between corners from the agent to its target. Until the crowd has a valid path,
// the straight distance to the destination is used.
float NavMesh::PathRemaining(const NavAgent& agent) const {
  if (!agent.hasDestination_) return 0.f;
  const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex_);
  const Vec3 pos = FromDt(ag->npos);
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->corridor.getPathCount() == 0)
    return Distance(pos, agent.destination_);
  float verts[kRemainingCorners * 3];
  unsigned char flags[kRemainingCorners];
  dtPolyRef polys[kRemainingCorners];
  dtQueryFilter filter;
  // findCorners is not const in Detour but only reads the corridor.
  auto& corridor = const_cast<dtPathCorridor&>(ag->corridor);
  const int n = corridor.findCorners(verts, flags, polys, kRemainingCorners, query_.get(),
                                     &filter);
  float total = 0.f;
  Vec3 at = pos;
  for (int i = 0; i < n; ++i) {
    const Vec3 c = FromDt(verts + 3 * i);
    total += Distance(at, c);
    at = c;
  }
  // The last corner is the target only if it carries the end flag. Otherwise the buffer was filled
  // early or no corner came back, and the rest is added as a straight line.
  if (n == 0 || !(flags[n - 1] & DT_STRAIGHTPATH_END))
    total += Distance(at, FromDt(corridor.getTarget()));
  return total;
}

void NavMesh::ApplyMove(NavAgent& agent, float dt) {
  const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex_);
  Entity& e = agent.entity();
  const Vec3 pos = OnGround(FromDt(ag->npos));
  if (Distance(pos, e.Position()) > 1e-6f) e.SetPosition(pos);
  agent.placedAt_ = e.Position();
  agent.remaining_ = PathRemaining(agent);

  // Face the direction of travel, turning about +Y at no more than the angular speed.
  const Vec3 vel = FromDt(ag->vel);
  const Vec3 fwd = e.Forward();
  // Below a speed of 0.01 the direction is mostly noise, and an entity facing straight up or down
  // has no yaw to turn from.
  if (vel.x * vel.x + vel.z * vel.z < 1e-4f || fwd.x * fwd.x + fwd.z * fwd.z < 1e-8f) return;
  const float yaw = glm::degrees(std::atan2(fwd.x, fwd.z));
  const float want = glm::degrees(std::atan2(vel.x, vel.z));
  const float maxStep = std::max(agent.angularSpeed, 0.f) * dt;
  // At 120 degrees a second and a dt of 0.05 the largest step is 6, so a difference of 90 degrees
  // is closed over many frames.
  const float step = Clamp(DeltaAngle(yaw, want), -maxStep, maxStep);
  if (std::abs(step) > 1e-5f) e.SetRotation(AngleAxis(step, kUp) * e.Rotation());
}

// Places agents first, then passes every request and speed to the crowd, steps it once, and copies
// the results to the entities. The single step comes after all the input because agents steer
// around one another.
void NavMesh::LateFrame(float dt) {
  std::erase_if(agents_, [](const Ref<NavAgent>& r) { return !r; });
  if (!crowd_) return;
  // Copy: placing an agent may grow the crowd, which walks the list.
  const std::vector<Ref<NavAgent>> agents = agents_;
  for (const auto& r : agents) {
    if (!r) continue;
    NavAgent& a = *r;
    if (a.crowdIndex_ < 0) {
      Place(a, a.entity().Position());
    } else if (Distance(a.entity().Position(), a.placedAt_) > crowdSettings_.movedByHand) {
      Place(a, a.entity().Position());
    }
  }
  // With time stopped, agents are still placed but nothing moves.
  if (dt <= 0.f) return;
  for (const auto& r : agents) {
    if (!r || r->crowdIndex_ < 0) continue;
    UpdateRequest(*r);
    UpdateParams(*r);
  }
  crowd_->update(dt, nullptr);
  for (const auto& r : agents)
    if (r && r->crowdIndex_ >= 0) ApplyMove(*r, dt);
}

}  // namespace platform
