#include "platform/navigation/NavMesh.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"

namespace platform {

namespace {

// Avoidance looks no further than this many agent radii; paths are shortcut this far.
constexpr float kCollisionRangeRadii = 12.f;
constexpr float kOptimizeRangeRadii = 30.f;
constexpr float kCrowdMaxRadius = 1.f;
// A new destination this close to the current one slides the path's end instead of
// searching again, so a target that moves a little every frame does not restart the path.
constexpr float kSlideTargetReach = 1.f;
constexpr float kSameTarget = 1e-3f;
constexpr float kMovedByHand = 1e-3f;
constexpr int kMaxPath = 256;
constexpr int kRemainingCorners = 32;

void FreeMesh(dtNavMesh* m) { dtFreeNavMesh(m); }
void FreeQuery(dtNavMeshQuery* q) { dtFreeNavMeshQuery(q); }
void FreeCrowd(dtCrowd* c) { dtFreeCrowd(c); }

Vec3 FromDt(const float* p) { return Vec3(p[0], p[1], p[2]); }

std::string Describe(Vec3 p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return buf;
}

using HeightfieldPtr = std::unique_ptr<rcHeightfield, void (*)(rcHeightfield*)>;

// Recast rasterizes surfaces, not volumes: on its own a closed box taller than the agent
// leaves the floor under it walkable, its bottom face merged with the floor and its top
// face the ceiling. So each mesh goes into a small height field on the main grid (same
// cells and heights, origin whole cells off), and each of its columns joins the main field
// as one span from the mesh's lowest point there to its highest, with the area of the top.
// A single-sided mesh (a plane) gives the same thin spans as before.
bool RasterizeSolid(rcContext& ctx, const std::vector<float>& verts, const int* tris,
                    const unsigned char* areas, int ntris, rcHeightfield& hf, int climb) {
  if (ntris <= 0) return true;
  float lo[3] = {verts[3 * tris[0]], 0.f, verts[3 * tris[0] + 2]};
  float hi[3] = {lo[0], 0.f, lo[2]};
  for (int i = 0; i < ntris * 3; ++i) {
    const float* v = &verts[3 * tris[i]];
    lo[0] = std::min(lo[0], v[0]), hi[0] = std::max(hi[0], v[0]);
    lo[2] = std::min(lo[2], v[2]), hi[2] = std::max(hi[2], v[2]);
  }
  // One spare cell each side keeps Recast from folding the part of a triangle outside the
  // small field into its edge cells; at the main field's edges the two fields coincide.
  const float ics = 1.f / hf.cs;
  auto cell = [&](float v, float origin, int count) {
    return std::clamp(static_cast<int>(std::floor((v - origin) * ics)), 0, count - 1);
  };
  const int x0 = std::max(cell(lo[0], hf.bmin[0], hf.width) - 1, 0);
  const int x1 = std::min(cell(hi[0], hf.bmin[0], hf.width) + 1, hf.width - 1);
  const int z0 = std::max(cell(lo[2], hf.bmin[2], hf.height) - 1, 0);
  const int z1 = std::min(cell(hi[2], hf.bmin[2], hf.height) + 1, hf.height - 1);
  const int w = x1 - x0 + 1, h = z1 - z0 + 1;
  float bmin[3] = {hf.bmin[0] + x0 * hf.cs, hf.bmin[1], hf.bmin[2] + z0 * hf.cs};
  float bmax[3] = {x1 == hf.width - 1 ? hf.bmax[0] : bmin[0] + w * hf.cs, hf.bmax[1],
                   z1 == hf.height - 1 ? hf.bmax[2] : bmin[2] + h * hf.cs};
  HeightfieldPtr part(rcAllocHeightfield(), rcFreeHeightField);
  if (!part || !rcCreateHeightfield(&ctx, *part, w, h, bmin, bmax, hf.cs, hf.ch)) return false;
  if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris,
                            areas, ntris, *part, climb))
    return false;
  for (int z = 0; z < h; ++z)
    for (int x = 0; x < w; ++x) {
      const rcSpan* bottom = part->spans[x + z * w];
      if (!bottom) continue;
      const rcSpan* top = bottom;
      while (top->next) top = top->next;
      if (!rcAddSpan(&ctx, hf, x0 + x, z0 + z, static_cast<unsigned short>(bottom->smin),
                     static_cast<unsigned short>(top->smax),
                     static_cast<unsigned char>(top->area), climb))
        return false;
    }
  return true;
}

}  // namespace

NavMesh::NavMesh(World& world)
    : world_(world), mesh_(nullptr, FreeMesh), query_(nullptr, FreeQuery),
      crowd_(nullptr, FreeCrowd) {}

NavMesh::~NavMesh() {
  for (auto& r : agents_)
    if (r) r->crowdIndex_ = -1;
  crowd_.reset();
  query_.reset();
  mesh_.reset();
}

bool NavMesh::HasMesh() const { return mesh_ != nullptr; }

int NavMesh::PolygonCount() const {
  if (!mesh_) return 0;
  int n = 0;
  const dtNavMesh& m = *mesh_;
  for (int i = 0; i < m.getMaxTiles(); ++i) {
    const dtMeshTile* t = m.getTile(i);
    if (t && t->header) n += t->header->polyCount;
  }
  return n;
}

int NavMesh::CrowdSize() const {
  if (!crowd_) return 0;
  int n = 0;
  for (int i = 0; i < crowd_->getAgentCount(); ++i)
    if (crowd_->getAgent(i)->active) ++n;
  return n;
}

bool NavMesh::Snap(Vec3 point, Vec3 reach, uint32_t& ref, Vec3& onMesh) const {
  ref = 0;
  if (!query_) return false;
  dtQueryFilter filter;
  float nearest[3];
  dtPolyRef found = 0;
  const dtStatus st =
      query_->findNearestPoly(&point.x, &reach.x, &filter, &found, nearest);
  if (dtStatusFailed(st) || found == 0) return false;
  ref = found;
  onMesh = FromDt(nearest);
  return true;
}

Vec3 NavMesh::OnGround(Vec3 p) const {
  if (auto h = ground_.HeightAt(p, groundReach_)) p.y = *h;
  return p;
}

std::optional<Vec3> NavMesh::NearestPointOnMesh(Vec3 point, float maxDistance) const {
  if (!query_ || !(maxDistance >= 0.f)) return std::nullopt;
  uint32_t ref;
  Vec3 onMesh;
  if (!Snap(point, Vec3(maxDistance), ref, onMesh)) return std::nullopt;
  onMesh = OnGround(onMesh);
  // The search box is wider than the sphere, and Detour ranks candidates by its own
  // measure: keep the answer only when it is truly within reach.
  if (Distance(point, onMesh) > maxDistance) return std::nullopt;
  return onMesh;
}

bool NavMesh::FindPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
  corners.clear();
  const Vec3 reach(kPlaceReach, kPlaceReachUp, kPlaceReach);
  uint32_t startRef, endRef;
  Vec3 start, end;
  if (!Snap(from, reach, startRef, start) || !Snap(to, reach, endRef, end)) return false;
  dtQueryFilter filter;
  dtPolyRef path[kMaxPath];
  int count = 0;
  dtStatus st =
      query_->findPath(startRef, endRef, &start.x, &end.x, &filter, path, &count, kMaxPath);
  if (dtStatusFailed(st) || count == 0) return false;
  const bool reached = path[count - 1] == endRef && !dtStatusDetail(st, DT_PARTIAL_RESULT);
  Vec3 goal = end;
  if (!reached) {
    // Head for the point of the last polygon nearest the goal.
    float closest[3];
    if (dtStatusSucceed(query_->closestPointOnPoly(path[count - 1], &end.x, closest, nullptr)))
      goal = FromDt(closest);
  }
  float verts[kMaxPath * 3];
  int n = 0;
  st = query_->findStraightPath(&start.x, &goal.x, path, count, verts, nullptr, nullptr, &n,
                                kMaxPath);
  if (dtStatusFailed(st)) return false;
  for (int i = 0; i < n; ++i) corners.push_back(OnGround(FromDt(verts + 3 * i)));
  return reached;
}

void NavMesh::Clear() {
  for (auto& r : agents_)
    if (r) Leave(*r);
  crowd_.reset();
  query_.reset();
  mesh_.reset();
  ground_.Clear();
}

bool NavMesh::Build(const NavGeometry& geometry, const NavBuildSettings& s) {
  const std::vector<Vec3>& positions = geometry.positions;
  const std::vector<uint32_t>& indices = geometry.indices;
  ++version_;
  Clear();
  Log& log = world_.Logger();
  auto fail = [&](const std::string& why) {
    log.Error("NavMesh: " + why);
    return false;
  };
  if (!(s.cellSize > 0.f) || !(s.cellHeight > 0.f) || !(s.agentHeight > 0.f) ||
      !(s.agentRadius >= 0.f) || !(s.agentMaxClimb >= 0.f))
    return fail("build settings need positive cell sizes and agent height");
  if (positions.empty() || indices.size() < 3)
    return fail("no geometry to build from (no enabled renderers on active entities?)");

  std::vector<float> verts;
  verts.reserve(positions.size() * 3);
  for (const Vec3& p : positions) verts.insert(verts.end(), {p.x, p.y, p.z});
  std::vector<int> tris(indices.begin(), indices.begin() + (indices.size() / 3) * 3);
  for (int i : tris)
    if (i < 0 || static_cast<size_t>(i) >= positions.size())
      return fail("a triangle index is out of range");
  const int nverts = static_cast<int>(positions.size());
  const int ntris = static_cast<int>(tris.size() / 3);

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Small nudges keep 0.4 / 0.1 from landing on 3.9999 cells.
  cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch - 1e-3f)));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch + 1e-3f));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs - 1e-3f));
  cfg.maxEdgeLen = static_cast<int>(12.f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = static_cast<int>(std::ceil(0.5f / (cfg.cs * cfg.cs)));   // 0.5 m²
  cfg.mergeRegionArea = static_cast<int>(std::ceil(4.f / (cfg.cs * cfg.cs)));  // 4 m²
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6.f;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
  // Room above the highest floor for the headroom test.
  cfg.bmax[1] += s.agentHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (cfg.width <= 0 || cfg.height <= 0 || int64_t(cfg.width) * cfg.height > 16'000'000)
    return fail("the level is too large for the cell size (" + std::to_string(cfg.width) +
                " x " + std::to_string(cfg.height) + " cells)");

  rcContext ctx(false);
  std::unique_ptr<rcHeightfield, void (*)(rcHeightfield*)> solid(rcAllocHeightfield(),
                                                                 rcFreeHeightField);
  if (!solid ||
      !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                           cfg.ch))
    return fail("out of memory for the height field");
  std::vector<unsigned char> areas(ntris, 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(),
                          ntris, areas.data());
  size_t start = 0;  // in triangles
  auto rasterize = [&](size_t end) {
    end = std::min(end, static_cast<size_t>(ntris));
    if (end <= start) return true;
    const bool ok = RasterizeSolid(ctx, verts, tris.data() + 3 * start, areas.data() + start,
                                   static_cast<int>(end - start), *solid, cfg.walkableClimb);
    start = end;
    return ok;
  };
  for (size_t end : geometry.meshEnds)
    if (!rasterize(end / 3)) return fail("rasterizing the level failed");
  if (!rasterize(static_cast<size_t>(ntris))) return fail("rasterizing the level failed");
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, void (*)(rcCompactHeightfield*)> chf(
      rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid,
                                         *chf))
    return fail("building the compact height field failed");
  solid.reset();
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) ||
      !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return fail("partitioning the walkable area failed");

  std::unique_ptr<rcContourSet, void (*)(rcContourSet*)> cset(rcAllocContourSet(),
                                                              rcFreeContourSet);
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    return fail("tracing the walkable outlines failed");
  std::unique_ptr<rcPolyMesh, void (*)(rcPolyMesh*)> pmesh(rcAllocPolyMesh(), rcFreePolyMesh);
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
    return fail("building polygons failed");
  std::unique_ptr<rcPolyMeshDetail, void (*)(rcPolyMeshDetail*)> dmesh(rcAllocPolyMeshDetail(),
                                                                       rcFreePolyMeshDetail);
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                       cfg.detailSampleMaxError, *dmesh))
    return fail("building the detail mesh failed");
  if (pmesh->npolys == 0) return fail("nothing in the level is walkable for this agent");
  // Detour's default filter skips polygons without flags.
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = 1;
  if (pmesh->nverts >= 0xffff)
    return fail("the level has too many vertices for one mesh; use a coarser cell size");

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return fail("packing the mesh failed");

  MeshPtr mesh(dtAllocNavMesh(), FreeMesh);
  if (!mesh) {
    dtFree(data);
    return fail("out of memory for the mesh");
  }
  if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return fail("loading the mesh failed");
  }
  QueryPtr query(dtAllocNavMeshQuery(), FreeQuery);
  if (!query || dtStatusFailed(query->init(mesh.get(), 2048)))
    return fail("setting up mesh queries failed");
  mesh_ = std::move(mesh);
  query_ = std::move(query);
  ground_.Build(verts, tris, areas);
  groundReach_ = 2.f * cfg.ch + 0.01f;
  ResetCrowd(capacity_);
  PlaceEveryone();
  return true;
}

// ------------------------------------------------------------------ agents

void NavMesh::ResetCrowd(int capacity) {
  for (auto& r : agents_)
    if (r) Leave(*r);
  crowd_.reset();
  capacity_ = capacity;
  if (!mesh_) return;
  CrowdPtr crowd(dtAllocCrowd(), FreeCrowd);
  if (!crowd || !crowd->init(capacity_, kCrowdMaxRadius, mesh_.get())) {
    world_.Logger().Error("NavMesh: setting up the crowd failed");
    return;
  }
  dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 7;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 3;
  crowd->setObstacleAvoidanceParams(0, &avoid);
  crowd_ = std::move(crowd);
}

void NavMesh::PlaceEveryone() {
  for (auto& r : agents_)
    if (r && r->crowdIndex_ < 0) Place(*r, r->entity().Position());
}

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

void NavMesh::Leave(NavAgent& agent) {
  if (agent.crowdIndex_ >= 0 && crowd_) crowd_->removeAgent(agent.crowdIndex_);
  agent.crowdIndex_ = -1;
  agent.requested_ = false;
}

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
  p.radius = std::max(agent.radius, 0.01f);
  p.height = std::max(agent.height, 0.01f);
  p.maxAcceleration = std::max(agent.acceleration, 0.f);
  p.maxSpeed = std::max(agent.speed, 0.f);
  p.collisionQueryRange = p.radius * kCollisionRangeRadii;
  p.pathOptimizationRange = p.radius * kOptimizeRangeRadii;
  p.separationWeight = 2.f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                  DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  int idx = crowd_->addAgent(&onMesh.x, &p);
  if (idx < 0) {
    // Full: a crowd twice the size, everyone back in.
    ResetCrowd(capacity_ * 2);
    PlaceEveryone();
    if (agent.crowdIndex_ >= 0) return true;
    idx = crowd_ ? crowd_->addAgent(&onMesh.x, &p) : -1;
    if (idx < 0) return false;
  }
  agent.crowdIndex_ = idx;
  agent.reportedUnplaced_ = false;
  agent.requested_ = false;
  agent.remaining_ = agent.hasDestination_ ? Distance(onMesh, agent.destination_) : 0.f;
  Entity& e = agent.entity();
  e.SetPosition(onMesh);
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
  if (agent.requested_ && Distance(agent.destination_, agent.requestedTarget_) <= kSameTarget)
    return;
  uint32_t ref;
  Vec3 goal;
  if (!Snap(agent.destination_, Vec3(kPlaceReach, kPlaceReachUp, kPlaceReach), ref, goal)) {
    // Unreachable goal: keep whatever the agent was doing, and do not search every frame.
    agent.requestedTarget_ = agent.destination_;
    return;
  }
  const bool small = agent.requested_ &&
                     Distance(agent.destination_, agent.requestedTarget_) < kSlideTargetReach;
  if (small && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
    dtQueryFilter filter;
    if (ag->corridor.moveTargetPosition(&goal.x, query_.get(), &filter) &&
        Distance(FromDt(ag->corridor.getTarget()), goal) < 0.05f) {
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
  dtCrowdAgentParams p = crowd_->getAgent(agent.crowdIndex_)->params;
  const float accel = std::max(agent.acceleration, 0.f);
  float maxSpeed = std::max(agent.speed, 0.f);
  if (agent.stopped_ || !agent.hasDestination_) {
    maxSpeed = 0.f;
  } else {
    // Brake so as to come to rest at the stopping distance.
    const float left = std::max(agent.remaining_ - std::max(agent.stoppingDistance, 0.f), 0.f);
    maxSpeed = std::min(maxSpeed, std::sqrt(2.f * accel * left));
  }
  p.radius = std::max(agent.radius, 0.01f);
  p.height = std::max(agent.height, 0.01f);
  p.maxAcceleration = accel;
  p.maxSpeed = maxSpeed;
  p.collisionQueryRange = p.radius * kCollisionRangeRadii;
  p.pathOptimizationRange = p.radius * kOptimizeRangeRadii;
  // An agent at rest only needs to be avoided, not to steer.
  if (maxSpeed > 0.f) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  else p.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
  crowd_->updateAgentParameters(agent.crowdIndex_, &p);
}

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
  if (vel.x * vel.x + vel.z * vel.z < 1e-4f || fwd.x * fwd.x + fwd.z * fwd.z < 1e-8f) return;
  const float yaw = glm::degrees(std::atan2(fwd.x, fwd.z));
  const float want = glm::degrees(std::atan2(vel.x, vel.z));
  const float maxStep = std::max(agent.angularSpeed, 0.f) * dt;
  const float step = Clamp(DeltaAngle(yaw, want), -maxStep, maxStep);
  if (std::abs(step) > 1e-5f) e.SetRotation(AngleAxis(step, kUp) * e.Rotation());
}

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
    } else if (Distance(a.entity().Position(), a.placedAt_) > kMovedByHand) {
      Place(a, a.entity().Position());
    }
  }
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
