/*
 * Turns level triangles into a single Detour tile and answers nearest-point and path queries on
 * it. Build runs Recast's stages in order, serialises the result and hands the bytes to Adopt;
 * Load copies bytes saved by an earlier Build and ends in the same step. Both call Free first, so
 * a failed attempt never leaves the previous mesh in use. A level with nothing walkable counts as
 * built yet has no Detour mesh or query, and Nearest answers for that case, which covers FindPath
 * too.
 */
#include "platform/navigation/nav_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>
#include <glm/geometric.hpp>

#include "platform/navigation/nav_geometry.h"

namespace ds {

namespace {

constexpr unsigned short kWalkable = 1;  // the one polygon flag every query accepts
// Bounds both the polygon corridor and the corners of a path. A longer route is cut at its far
// end, so its last polygon is not the goal's and FindPath marks it partial.
constexpr int kMaxPathPolygons = 512;
constexpr int kMaxSearchNodes = 4096;
// A level wider than this many cells gets coarser cells, so that a huge
// ground plane costs a tenth of a second to build rather than seconds.
constexpr float kMaxCellsAcross = 400.0f;

// The freeing function is part of the type, so the deleter holds no state. It lets Build return
// from any stage without leaking what the earlier ones allocated.
template <class T, void (*Free)(T*)>
struct RecastDeleter {
  void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using RecastPtr = std::unique_ptr<T, RecastDeleter<T, Free>>;

using Heightfield = RecastPtr<rcHeightfield, rcFreeHeightField>;
using CompactHeightfield = RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield>;
using ContourSet = RecastPtr<rcContourSet, rcFreeContourSet>;
using PolyMesh = RecastPtr<rcPolyMesh, rcFreePolyMesh>;
using PolyMeshDetail = RecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail>;

// Converts settings in world units to Recast's cell counts. The order matters: the bounds give the
// cell size, and the radius, edge length and grid size are all derived from it.
rcConfig MakeConfig(const NavGeometry& geometry, const NavigationSettings& s) {
  rcConfig cfg{};
  rcCalcBounds(geometry.vertices.data(), geometry.vertexCount(), cfg.bmin, cfg.bmax);
  const float across = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
  // With the default 0.5 the setting stands up to 200 units across; a level 600 across gets cells
  // of 600 / 400 = 1.5.
  cfg.cs = std::max(s.cellSize, across / kMaxCellsAcross);
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Rounding errs on the strict side: headroom and radius go up, climb goes down. With the
  // defaults, a radius of 0.4 / 0.5 = 0.8 becomes 1 cell.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Areas are in cells, so their real size follows the cell size. At 0.5, a lone walkable island
  // under 64 cells, 16 square units, is dropped from the mesh.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = s.cellHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return cfg;
}

}  // namespace

// Empty and single-corner paths measure 0. A partial path is measured to where it stops, not to
// the destination asked for.
float NavPath::length() const {
  float total = 0.0f;
  for (std::size_t i = 1; i < corners.size(); ++i) {
    total += glm::distance(corners[i - 1], corners[i]);
  }
  return total;
}

// Detour accepts a polygon that shares a bit with the include flags and none with the exclude
// flags, so polygons that Build flags 0 are invisible to queries.
NavMesh::NavMesh() : filter_(std::make_unique<dtQueryFilter>()) {
  filter_->setIncludeFlags(kWalkable);
  filter_->setExcludeFlags(0);
}

// Defined here because the header only forward-declares dtQueryFilter, and unique_ptr needs the
// complete type to delete it.
NavMesh::~NavMesh() {
  Free();
}

// The query goes first because it points into the mesh. Pointers handed out by detourMesh() and
// query() die here, so NavigationWorld::Rebuild drops its crowd before it loads or builds.
void NavMesh::Free() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
  query_ = nullptr;
  mesh_ = nullptr;
  polygons_ = 0;
  built_ = false;
}

// Use `built` only when this returns true: an early failure leaves it empty too, which Load would
// read as a level with nothing walkable.
bool NavMesh::Build(const NavGeometry& geometry, const NavigationSettings& settings,
                    std::vector<unsigned char>* built) {
  if (built) built->clear();
  Free();
  settings_ = settings;
  error_.clear();
  if (geometry.empty()) {
    error_ = "no static colliders";
    return false;
  }
  rcContext ctx(false);
  rcConfig cfg = MakeConfig(geometry, settings);
  auto fail = [&](std::string why) {
    error_ = std::move(why);
    return false;
  };

  // Rasterise the walkable triangles, then drop what an agent cannot stand on.
  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                     cfg.cs, cfg.ch)) {
    return fail("the level is too large for its cell size");
  }
  // Area 0 is unwalkable. Triangles too steep, or facing down, keep it but are still rasterised,
  // so they block as walls and ceilings.
  std::vector<unsigned char> areas(static_cast<std::size_t>(geometry.triangleCount()), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geometry.vertices.data(),
                          geometry.vertexCount(), geometry.triangles.data(),
                          geometry.triangleCount(), areas.data());
  if (!rcRasterizeTriangles(&ctx, geometry.vertices.data(), geometry.vertexCount(),
                            geometry.triangles.data(), areas.data(), geometry.triangleCount(),
                            *solid, cfg.walkableClimb)) {
    return fail("the level's triangles do not rasterise");
  }
  // Order matters: the first filter makes low obstacles within climbing height walkable, and the
  // next two then remove ledges and spans with too little headroom, including ones just added.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  // Regions, contours and polygons, kept an agent's radius away from walls.
  CompactHeightfield compact(rcAllocCompactHeightfield());
  // The chain runs left to right and each step needs the one before: erosion must shrink the area
  // before distances are measured, and the regions grow from those distances. The border is 0
  // because a single tile has no neighbours to join.
  if (!compact ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact) ||
      !rcBuildDistanceField(&ctx, *compact) ||
      !rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    return fail("the walkable area does not divide into regions");
  }
  solid.reset();
  ContourSet contours(rcAllocContourSet());
  if (!contours ||
      !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    return fail("the walkable area has no outline");
  }
  PolyMesh polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) {
    return fail("the walkable area does not make polygons");
  }
  PolyMeshDetail detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist,
                                        cfg.detailSampleMaxError, *detail)) {
    return fail("the walkable area's heights do not sample");
  }
  // Recast leaves the flags for the caller to fill; left at 0, the filter would reject every
  // polygon.
  for (int i = 0; i < polys->npolys; ++i) {
    polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkable : 0;
  }
  polygons_ = polys->npolys;
  // Detour refuses to make data from no polygons, so this returns first. `built` stays empty,
  // which Load turns back into the same state.
  if (polys->npolys == 0) return built_ = true;  // nothing walkable: queries find nothing

  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // These are world units, unlike the cell counts in cfg.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentMaxClimb;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  // Polygon vertices are stored as cell indices, so this must be the cell size really used.
  // Passing settings.cellSize would shrink a level with coarsened cells, to a third for 0.5
  // against 1.5.
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    polygons_ = 0;
    return fail("Detour refuses the polygons (too many vertices for one tile?)");
  }
  // Copied before Detour links the polygons in place.
  if (built) built->assign(data, data + size);
  return Adopt(data, size);
}

bool NavMesh::Load(const std::vector<unsigned char>& data, const NavigationSettings& settings) {
  Free();
  settings_ = settings;
  error_.clear();
  if (data.empty()) return built_ = true;  // built with nothing walkable
  // Detour writes links into the data and later releases it with its own allocator, so it gets a
  // dtAlloc copy and the caller's bytes stay reusable.
  auto* copy = static_cast<unsigned char*>(dtAlloc(int(data.size()), DT_ALLOC_PERM));
  if (!copy) {
    error_ = "no memory for the mesh";
    return false;
  }
  std::memcpy(copy, data.data(), data.size());
  return Adopt(copy, int(data.size()));
}

bool NavMesh::Adopt(unsigned char* data, int size) {
  mesh_ = dtAllocNavMesh();
  if (!mesh_ || dtStatusFailed(mesh_->init(data, size, DT_TILE_FREE_DATA))) {
    if (!mesh_) dtFree(data);
    Free();
    error_ = "Detour cannot hold the mesh";
    return false;
  }
  query_ = dtAllocNavMeshQuery();
  if (!query_ || dtStatusFailed(query_->init(mesh_, kMaxSearchNodes))) {
    Free();
    error_ = "Detour cannot search the mesh";
    return false;
  }
  // The cast picks the const getTile, as Detour keeps the other overload private. Reading the
  // header gives Load a count too, since it has no Recast polygons to count.
  polygons_ = static_cast<const dtNavMesh*>(mesh_)->getTile(0)->header->polyCount;
  return built_ = true;
}

// These are half extents: with the defaults, 0.8 to each side and 1.8 both up and down.
glm::vec3 NavMesh::reach() const {
  return glm::vec3(settings_.agentRadius * 2.0f, settings_.agentHeight,
                   settings_.agentRadius * 2.0f);
}

std::optional<NavPoint> NavMesh::Nearest(glm::vec3 point) const {
  return Nearest(point, reach());
}

std::optional<NavPoint> NavMesh::Nearest(glm::vec3 point, glm::vec3 halfExtents) const {
  if (!query_) return std::nullopt;
  NavPoint found;
  dtPolyRef ref = 0;
  // Detour reports success with a reference of 0 when no polygon lies in the box, so both results
  // are tested.
  if (dtStatusFailed(query_->findNearestPoly(&point.x, &halfExtents.x, filter_.get(), &ref,
                                             &found.position.x)) ||
      ref == 0) {
    return std::nullopt;
  }
  found.polygon = ref;
  return found;
}

// Snaps both ends to the mesh, finds the corridor of polygons between them, then pulls a straight
// line through it to get the corners.
NavPath NavMesh::FindPath(glm::vec3 from, glm::vec3 to) const {
  NavPath path;
  const std::optional<NavPoint> start = Nearest(from);
  const std::optional<NavPoint> end = Nearest(to);
  if (!start || !end) return path;
  dtPolyRef polys[kMaxPathPolygons];
  int count = 0;
  const dtStatus status =
      query_->findPath(start->polygon, end->polygon, &start->position.x, &end->position.x,
                       filter_.get(), polys, &count, kMaxPathPolygons);
  if (dtStatusFailed(status) || count == 0) return path;
  glm::vec3 goal = end->position;
  // The second test catches a corridor cut off by the buffer, which Detour does not flag as a
  // partial result.
  path.partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[count - 1] != end->polygon;
  if (path.partial) {
    // Head for the point of the last reachable polygon nearest the goal.
    query_->closestPointOnPoly(polys[count - 1], &end->position.x, &goal.x, nullptr);
  }
  float corners[kMaxPathPolygons * 3];
  int cornerCount = 0;
  query_->findStraightPath(&start->position.x, &goal.x, polys, count, corners, nullptr, nullptr,
                           &cornerCount, kMaxPathPolygons);
  path.corners.reserve(static_cast<std::size_t>(cornerCount));
  for (int i = 0; i < cornerCount; ++i) {
    path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
  }
  return path;
}

}  // namespace ds
