// The mesh itself and its queries: nearest point, paths.
#include "platform/navigation/NavMesh.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMeshDetail.h"

namespace platform {

using namespace nav_detail;

namespace nav_detail {
void FreeMesh(dtNavMesh* m) { dtFreeNavMesh(m); }
void FreeQuery(dtNavMeshQuery* q) { dtFreeNavMeshQuery(q); }
void FreeCrowd(dtCrowd* c) { dtFreeCrowd(c); }
}  // namespace nav_detail

namespace {
// Bounds both the polygons and the corners of one path in FindPath, whose stack buffers hold 256
// polygon ids and 256 * 3 = 768 floats.
constexpr int kMaxPath = 256;
}  // namespace

NavMesh::NavMesh(World& world)
    : world_(world), mesh_(nullptr, FreeMesh), query_(nullptr, FreeQuery),
      crowd_(nullptr, FreeCrowd) {}

// An agent that outlives this object must not keep an index into a freed crowd, so the indices go
// to -1 first. The crowd and the query hold raw pointers to the mesh and are freed before it.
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

// Searches a box of half extents `reach` around the point. Detour reports success even when the
// box holds no polygon, so a zero reference counts as a miss too. On failure `ref` is 0 and
// `onMesh` is left unset.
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
  // The negated comparison refuses NaN as well as negative distances.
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
  // A goal on a separate island still yields a path, to the polygon that came closest. Both signs
  // of that are checked: the last polygon is not the goal's, or Detour flagged the result as
  // partial. The corners are then still filled in, but the result is false.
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

// Leave() needs the live crowd to remove agents from, so it runs before the reset. capacity_ is
// kept, so the next crowd starts at the size the last one had grown to.
void NavMesh::Clear() {
  for (auto& r : agents_)
    if (r) Leave(*r);
  crowd_.reset();
  query_.reset();
  mesh_.reset();
  ground_.Clear();
}

}  // namespace platform
