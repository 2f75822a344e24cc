// Building the mesh from the level's triangles with Recast, and packing it for Detour.
#include "platform/navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/World.h"
#include "platform/navigation/NavMeshDetail.h"

namespace platform {

using namespace nav_detail;

namespace {

using HeightfieldPtr = std::unique_ptr<rcHeightfield, void (*)(rcHeightfield*)>;

// Recast rasterizes surfaces, not volumes: on its own a closed box taller than the agent
// leaves the floor under it walkable, its bottom face merged with the floor and its top
// face the ceiling. So each mesh goes into a small height field on the main grid (same
// cells and heights, origin whole cells off), and each of its columns joins the main field
// as one span from the mesh's lowest point there to its highest, with the area of the top.
// A single-sided mesh (a plane) gives the same thin spans as before.
bool RasterizeSolid(rcContext& ctx, const std::vector<float>& verts, const int* tris,
                    const unsigned char* areas, int ntris, rcHeightfield& hf, int climb) {
  // An empty run of triangles is no error, and the reads of tris[0] below need at least one.
  if (ntris <= 0) return true;
  // Only x and z are measured. The small field spans the full height of the main one, so its span
  // heights can be copied over unchanged.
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
  // For a mesh over cells 10 to 14 of a field 100 wide, x0 is 9, x1 is 15 and w is 7, so column 0
  // of the small field is column 9 of the main one.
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
  // The whole vertex array is passed because the triangle indices count from the start of the
  // level, not of this mesh.
  if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris,
                            areas, ntris, *part, climb))
    return false;
  for (int z = 0; z < h; ++z)
    for (int x = 0; x < w; ++x) {
      // Spans in a column are linked from the lowest up. A box whose bottom face gives span 0 to 1
      // and whose top face gives 10 to 11 is added as one span, 0 to 11, leaving no gap inside to
      // walk in.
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

// Runs the Recast stages in order (height field, filters, compact field, regions, contours,
// polygons, detail), packs the result for Detour, then sets up ground heights and the crowd.
// Results stay in locals until mesh and query have both succeeded, so a failure at any stage
// leaves the world without a mesh, not with half of one.
bool NavMesh::Build(const NavGeometry& geometry, const NavBuildSettings& s) {
  const std::vector<Vec3>& positions = geometry.positions;
  const std::vector<uint32_t>& indices = geometry.indices;
  ++version_;
  // The old mesh goes before the settings are even checked, so a refused build does not keep it.
  // Every listed agent has left the crowd by now, which is what lets PlaceEveryone() pick them all
  // up at the end.
  Clear();
  Log& log = world_.Logger();
  auto fail = [&](const std::string& why) {
    log.Error("NavMesh: " + why);
    return false;
  };
  // Comparisons are negated so that NaN fails them too. Radius and climb may be zero; cell sizes
  // and height may not, as the first two are divisors below.
  if (!(s.cellSize > 0.f) || !(s.cellHeight > 0.f) || !(s.agentHeight > 0.f) ||
      !(s.agentRadius >= 0.f) || !(s.agentMaxClimb >= 0.f))
    return fail("build settings need positive cell sizes and agent height");
  if (s.maxVertsPerPolygon < 3 || s.maxVertsPerPolygon > DT_VERTS_PER_POLYGON || s.queryNodes <= 0)
    return fail("build settings need 3 to 6 corners a polygon and some query nodes");
  if (positions.empty() || indices.size() < 3)
    return fail("no geometry to build from (no enabled renderers on active entities?)");

  std::vector<float> verts;
  verts.reserve(positions.size() * 3);
  for (const Vec3& p : positions) verts.insert(verts.end(), {p.x, p.y, p.z});
  // An incomplete last triangle is dropped: 8 indices become 6. An index too large for int turns
  // negative here and is caught by the range check that follows.
  std::vector<int> tris(indices.begin(), indices.begin() + (indices.size() / 3) * 3);
  for (int i : tris)
    if (i < 0 || static_cast<size_t>(i) >= positions.size())
      return fail("a triangle index is out of range");
  const int nverts = static_cast<int>(positions.size());
  const int ntris = static_cast<int>(tris.size() / 3);

  // Agent sizes become whole cells, rounded to the strict side: height and radius up, climb down.
  // With cells of 0.2 both ways, a height of 1.9 is ceil(9.5) = 10 cells, a radius of 0.5 is
  // ceil(2.5) = 3 and a climb of 0.5 is floor(2.5) = 2. Recast needs a walkable height of at least
  // 3.
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Small nudges keep 0.4 / 0.1 from landing on 3.9999 cells.
  cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch - 1e-3f)));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch + 1e-3f));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs - 1e-3f));
  // A length below one cell becomes 0, which tells Recast not to split long edges at all.
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = s.maxSimplificationError;
  // Areas in cells.
  cfg.minRegionArea = static_cast<int>(std::ceil(s.minRegionArea / (cfg.cs * cfg.cs)));
  // With cells of 0.5, a merge area of 5 is 5 / 0.25 = 20 cells.
  cfg.mergeRegionArea = static_cast<int>(std::ceil(s.mergeRegionArea / (cfg.cs * cfg.cs)));
  cfg.maxVertsPerPoly = s.maxVertsPerPolygon;
  cfg.detailSampleDist = cfg.cs * s.detailSampleCells;
  cfg.detailSampleMaxError = cfg.ch * s.detailMaxErrorCells;
  rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
  // Room above the highest floor for the headroom test.
  cfg.bmax[1] += s.agentHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // The product is taken in 64 bits because two large int sizes could overflow before the
  // comparison. A grid of 4000 x 4000 cells is just accepted.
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
  // Recast only writes the areas of triangles that are flat enough; the rest keep the 0 set here,
  // which means not walkable.
  std::vector<unsigned char> areas(ntris, 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(),
                          ntris, areas.data());
  size_t start = 0;  // in triangles
  // Rasterizes triangles from `start` up to `end` as one solid and moves `start` on. Ends past the
  // last triangle are clamped, and an end that does not advance is skipped, so empty meshes do no
  // harm.
  auto rasterize = [&](size_t end) {
    end = std::min(end, static_cast<size_t>(ntris));
    if (end <= start) return true;
    const bool ok = RasterizeSolid(ctx, verts, tris.data() + 3 * start, areas.data() + start,
                                   static_cast<int>(end - start), *solid, cfg.walkableClimb);
    start = end;
    return ok;
  };
  // meshEnds counts indices, hence the division: ends of 36 and 42 give triangles 0 to 11 and 12
  // to 13.
  for (size_t end : geometry.meshEnds)
    if (!rasterize(end / 3)) return fail("rasterizing the level failed");
  // Triangles after the last mark form one more solid. With no marks at all, that is the whole
  // level.
  if (!rasterize(static_cast<size_t>(ntris))) return fail("rasterizing the level failed");
  // This filter can make spans walkable, such as a low kerb beside a floor, while the next two
  // only take walkability away. It runs first so that what it adds is still tested for ledges and
  // headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, void (*)(rcCompactHeightfield*)> chf(
      rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid,
                                         *chf))
    return fail("building the compact height field failed");
  solid.reset();
  // Shrinking the area by the agent's radius lets the agent be treated as a point from here on. It
  // comes before the regions, which are grown from the distance field over what is left.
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
  // Detour stores vertex indices in 16 bits and would refuse such a mesh when packing it; testing
  // here gives a message that says what to change.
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
  // Detour takes these three in world units, not in the cell counts held by cfg.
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
  // On success the mesh owns the buffer and frees it with the tile. On failure ownership stays
  // here, so it is freed by hand.
  if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return fail("loading the mesh failed");
  }
  // Declared after the mesh it points to, so on an early return it is destroyed first.
  QueryPtr query(dtAllocNavMeshQuery(), FreeQuery);
  if (!query || dtStatusFailed(query->init(mesh.get(), s.queryNodes)))
    return fail("setting up mesh queries failed");
  mesh_ = std::move(mesh);
  query_ = std::move(query);
  // Ground heights come from the input triangles, not from the mesh, whose heights are rounded to
  // cells. This and groundReach_ must be set before PlaceEveryone(), which goes through
  // OnGround(). Cells 0.1 high give a reach of 0.21.
  ground_.Build(verts, tris, areas);
  groundReach_ = 2.f * cfg.ch + 0.01f;
  // Needs mesh_ in place, and PlaceEveryone() in turn needs the new crowd and query.
  ResetCrowd(capacity_);
  PlaceEveryone();
  return true;
}

}  // namespace platform
