#pragma once
// The world's navigation mesh, its queries, and the crowd that moves every NavAgent.
// One mesh per world: NavSurface::Build() replaces it.
//
// Agents move in LateFrame (step 5 of the frame), before the other late services
// (animation, rendering, audio), so destinations and stop flags set in frame steps take
// effect in the same frame, and what is drawn is where the agents are.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/WorldService.h"
#include "platform/math/MathUtil.h"
#include "platform/navigation/NavBuildSettings.h"
#include "platform/navigation/NavCrowdSettings.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavGround.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;

namespace platform {

class World;
class NavAgent;

class NavMesh : public WorldService {
 public:
  explicit NavMesh(World& world);
  ~NavMesh() override;
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  int ServiceOrder() const override { return -100; }
  void LateFrame(float dt) override;

  bool HasMesh() const;
  // The nearest point of the mesh (any area) within maxDistance of `point`, measured in 3-D.
  std::optional<Vec3> NearestPointOnMesh(Vec3 point, float maxDistance) const;
  // Corners of the shortest path, `from` first and `to` (snapped to the mesh) last. False
  // when there is no mesh, an end is off the mesh, or `to` cannot be reached; corners then
  // hold the part that leads toward the nearest reachable point (or nothing).
  bool FindPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const;
  // Grows with every build, failed or not.
  uint64_t Version() const { return version_; }
  int PolygonCount() const;
  // Agents placed on the mesh and moving with the crowd.
  int CrowdSize() const;

  // Builds from world-space triangles (a walkable one faces +Y), each mesh of them a solid,
  // and replaces the mesh; agents are placed again and re-plan. False, with a log line,
  // when nothing walkable came out: the world then has no mesh.
  bool Build(const NavGeometry& geometry, const NavBuildSettings& settings);
  void Clear();

  // How far from an agent's entity (sideways, up/down) the mesh is searched when placing it,
  // and around a destination.
  static constexpr float kPlaceReach = 2.f;
  static constexpr float kPlaceReachUp = 3.f;

 private:
  friend class NavAgent;
  using MeshPtr = std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)>;
  using QueryPtr = std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)>;
  using CrowdPtr = std::unique_ptr<dtCrowd, void (*)(dtCrowd*)>;

  void Attach(NavAgent& agent);
  void Detach(NavAgent& agent);
  // Puts the agent into the crowd at the mesh point nearest `near` and its entity there.
  bool Place(NavAgent& agent, Vec3 near);
  void Leave(NavAgent& agent);
  void ResetCrowd(int capacity);
  void PlaceEveryone();
  bool Snap(Vec3 point, Vec3 reach, uint32_t& ref, Vec3& onMesh) const;
  // A mesh point moved to the height of the floor it stands for.
  Vec3 OnGround(Vec3 p) const;
  void UpdateRequest(NavAgent& agent);
  void UpdateParams(NavAgent& agent);
  void ApplyMove(NavAgent& agent, float dt);
  float PathRemaining(const NavAgent& agent) const;

  World& world_;
  MeshPtr mesh_;
  QueryPtr query_;
  CrowdPtr crowd_;
  NavGround ground_;
  float groundReach_ = 0.f;
  NavCrowdSettings crowdSettings_;
  int capacity_ = crowdSettings_.initialCapacity;
  uint64_t version_ = 0;
  std::vector<Ref<NavAgent>> agents_;
};

}  // namespace platform
