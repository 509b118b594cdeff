/*
 * Builds a walkable mesh from collider triangles with Recast and answers Detour queries on it.
 * NavInput gathers boxes as triangles; build() turns them into a grid, filters and shrinks the
 * walkable part, makes polygons and packs them into one block of bytes. from_data() makes the
 * NavMesh from such a block, and load() goes straight there with bytes packed earlier. The queries
 * exchange NavPoints, a position together with its polygon, so a point from nearest() or
 * move_along() can start the next path() or move, but only on the mesh it came from.
 */
#include "platform/nav/nav_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

namespace hollyfen {

namespace {

// Set on polygons a character may use; the query filter lets through only polygons that carry it.
constexpr unsigned short kWalkFlag = 1;
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
// Grids wider than this many cells get coarser cells, so a town builds in well under a second.
// At 1200 the 400 m world got 0.33 m cells: the agent's radius rounded up to a whole cell and
// whether a 1.2 m doorway stayed open depended on where the grid fell; 2400 keeps every door of
// the house and its stairs connected.
constexpr float kMaxCellsAcross = 2400.0f;

// Owns the intermediate Recast objects, so each early return in build() releases whatever exists
// by then; the free functions accept null.
struct RecastParts {
  rcHeightfield* hf = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* cset = nullptr;
  rcPolyMesh* pmesh = nullptr;
  rcPolyMeshDetail* dmesh = nullptr;
  ~RecastParts() {
    rcFreeHeightField(hf);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
  }
};

// h is both the seed and the result, so successive calls chain into one hash that depends on the
// order of the data.
void hash_bytes(uint64_t& h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
}

}  // namespace

void NavInput::add_box(const glm::mat4& local_to_world, const glm::vec3& center,
                       const glm::vec3& size, bool is_floor) {
  const glm::vec3 h = size * 0.5f;
  // Indices are offset by the vertices already present, so boxes can be added one after another.
  const int base = static_cast<int>(vertices.size());
  // The bits of i choose the corner's signs, bit 0 for x, 1 for y and 2 for z: corner 5 (binary
  // 101) is +x, -y, +z.
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 local =
        center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    vertices.push_back(glm::vec3(local_to_world * glm::vec4(local, 1.0f)));
  }
  // Two triangles per face; winding does not matter to the rasteriser.
  static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                       {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (const auto& f : kFaces) {
    // Splits the quad along f[0] to f[2]: {0, 1, 3, 2} becomes (0, 1, 3) and (0, 3, 2).
    for (int t : {0, 2}) {
      triangles.push_back(base + f[0]);
      triangles.push_back(base + f[t == 0 ? 1 : 2]);
      triangles.push_back(base + f[t == 0 ? 2 : 3]);
      // One entry per triangle, twelve per box; build() indexes this list by triangle number.
      walkable.push_back(is_floor);
    }
  }
}

// Covers geometry and walkable flags, not NavSettings: the same scene with another agent radius
// hashes the same.
uint64_t NavInput::hash() const {
  uint64_t h = 1469598103934665603ull;
  hash_bytes(h, vertices.data(), vertices.size() * sizeof(glm::vec3));
  hash_bytes(h, triangles.data(), triangles.size() * sizeof(int));
  // std::vector<bool> packs its bits and offers no data() pointer, so the flags go in one at a
  // time.
  for (bool w : walkable) hash_bytes(h, &w, 1);
  return h;
}

NavMesh::NavMesh() = default;

NavMesh::~NavMesh() {
  // The query refers to the mesh and so goes first. Both calls accept null, which half-made
  // objects from from_data() rely on.
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

std::unique_ptr<NavMesh> NavMesh::build(const NavInput& input, const NavSettings& s,
                                        std::string* error, std::vector<unsigned char>* packed) {
  auto fail = [&](const char* what) -> std::unique_ptr<NavMesh> {
    if (error) *error = what;
    return nullptr;
  };
  const int ntris = static_cast<int>(input.triangles.size() / 3);
  // Without triangles, vertices may be empty as well, and the bounds and vertices.front() below
  // need at least one.
  if (ntris == 0 ||
      std::none_of(input.walkable.begin(), input.walkable.end(), [](bool w) { return w; })) {
    return fail("no collider is marked walkable");
  }

  // Floor triangles are walkable only where they are not too steep.
  std::vector<unsigned char> areas(static_cast<size_t>(ntris), RC_NULL_AREA);
  // Smallest upward part of a unit normal that still counts as floor: a maxSlope of 45 degrees
  // gives about 0.707, so a 30 degree ramp (0.866) passes.
  const float min_up = std::cos(glm::radians(s.maxSlope));
  glm::vec3 bmin(1e30f), bmax(-1e30f);
  for (const glm::vec3& v : input.vertices) {
    bmin = glm::min(bmin, v);
    bmax = glm::max(bmax, v);
  }
  for (int t = 0; t < ntris; ++t) {
    if (!input.walkable[static_cast<size_t>(t)]) continue;
    const glm::vec3& a = input.vertices[static_cast<size_t>(input.triangles[3 * t])];
    const glm::vec3& b = input.vertices[static_cast<size_t>(input.triangles[3 * t + 1])];
    const glm::vec3& c = input.vertices[static_cast<size_t>(input.triangles[3 * t + 2])];
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // Degenerate triangles have no normal and stay unwalkable. The absolute value makes the test
    // independent of winding; the upright sides of a level floor box fail it with n.y near 0.
    if (len > 0.0f && std::fabs(n.y / len) >= min_up)
      areas[static_cast<size_t>(t)] = RC_WALKABLE_AREA;
  }

  rcConfig cfg;
  std::memset(&cfg, 0, sizeof(cfg));
  const float across = std::max(bmax.x - bmin.x, bmax.z - bmin.z);
  // A world 1200 m across gets cells of at least 0.5 m; in a small one cellSize decides.
  cfg.cs = std::max(s.cellSize, across / kMaxCellsAcross);
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  // From here sizes are in cells, rounded to the cautious side: height and radius up, climb down.
  // A radius of 0.3 m on 0.2 m cells becomes 2 cells, a climb of 0.4 m on 0.15 m steps also 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Areas count cells: at 0.2 m, an isolated region below 64 cells (2.56 square metres) is
  // dropped, and one below 400 is merged into a neighbour where possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  // Leaves a border around the geometry, also vertically, so that a single flat floor still yields
  // a volume with some height.
  bmin -= glm::vec3(cfg.cs * 2.0f);
  bmax += glm::vec3(cfg.cs * 2.0f);
  std::memcpy(cfg.bmin, &bmin.x, sizeof(float) * 3);
  std::memcpy(cfg.bmax, &bmax.x, sizeof(float) * 3);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  RecastParts r;
  r.hf = rcAllocHeightfield();
  if (!r.hf || !rcCreateHeightfield(&ctx, *r.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                                    cfg.ch)) {
    return fail("out of memory for the heightfield");
  }
  const float* verts = &input.vertices.front().x;
  if (!rcRasterizeTriangles(&ctx, verts, static_cast<int>(input.vertices.size()),
                            input.triangles.data(), areas.data(), ntris, *r.hf,
                            cfg.walkableClimb)) {
    return fail("could not rasterise the scene");
  }
  // The order matters: low obstacles within the climb limit are made walkable first, then spans
  // beside drops and those with too little headroom are taken out.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.hf);
  r.chf = rcAllocCompactHeightfield();
  // Each stage needs the one before it, and || stops at the first failure. Eroding by the agent's
  // radius before regions are formed lets later queries treat the character as a point.
  if (!r.chf ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.hf, *r.chf) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.chf) ||
      !rcBuildDistanceField(&ctx, *r.chf) ||
      !rcBuildRegions(&ctx, *r.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    return fail("could not build the walkable regions");
  }
  r.cset = rcAllocContourSet();
  if (!r.cset ||
      !rcBuildContours(&ctx, *r.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.cset)) {
    return fail("could not trace the walkable outlines");
  }
  r.pmesh = rcAllocPolyMesh();
  if (!r.pmesh || !rcBuildPolyMesh(&ctx, *r.cset, cfg.maxVertsPerPoly, *r.pmesh)) {
    return fail("could not build the polygons");
  }
  r.dmesh = rcAllocPolyMeshDetail();
  if (!r.dmesh || !rcBuildPolyMeshDetail(&ctx, *r.pmesh, *r.chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *r.dmesh)) {
    return fail("could not build the surface detail");
  }
  // Erosion can use up a narrow floor entirely, which gets its own message here.
  if (r.pmesh->npolys == 0) return fail("the walkable floor is too small for a character");
  for (int i = 0; i < r.pmesh->npolys; ++i) {
    r.pmesh->flags[i] = r.pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
  }

  dtNavMeshCreateParams params;
  std::memset(&params, 0, sizeof(params));
  params.verts = r.pmesh->verts;
  params.vertCount = r.pmesh->nverts;
  params.polys = r.pmesh->polys;
  params.polyAreas = r.pmesh->areas;
  params.polyFlags = r.pmesh->flags;
  params.polyCount = r.pmesh->npolys;
  params.nvp = r.pmesh->nvp;
  params.detailMeshes = r.dmesh->meshes;
  params.detailVerts = r.dmesh->verts;
  params.detailVertsCount = r.dmesh->nverts;
  params.detailTris = r.dmesh->tris;
  params.detailTriCount = r.dmesh->ntris;
  // In world units, unlike the cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.maxClimb;
  std::memcpy(params.bmin, r.pmesh->bmin, sizeof(params.bmin));
  std::memcpy(params.bmax, r.pmesh->bmax, sizeof(params.bmax));
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return fail("could not pack the mesh");
  // Copied now because from_data() takes over `data` and may free it.
  if (packed) packed->assign(data, data + size);
  return from_data(data, size, s, error);
}

std::unique_ptr<NavMesh> NavMesh::load(const std::vector<unsigned char>& packed,
                                       const NavSettings& settings) {
  // Detour reads the offsets inside the bytes as they are: only whole, matching meshes get in.
  if (packed.size() < sizeof(dtMeshHeader) || packed.size() > (1u << 30)) return nullptr;
  dtMeshHeader header;
  std::memcpy(&header, packed.data(), sizeof header);
  // Bytes packed for another Detour format give null, so the caller has to build again.
  if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) return nullptr;
  const int size = static_cast<int>(packed.size());
  // Detour will release the block with dtFree, so it must come from dtAlloc and cannot be the
  // vector's own memory.
  auto* data = static_cast<unsigned char*>(dtAlloc(packed.size(), DT_ALLOC_PERM));
  if (!data) return nullptr;
  std::memcpy(data, packed.data(), packed.size());
  return from_data(data, size, settings, nullptr);
}

// Takes `data` (from dtAlloc) in every case.
std::unique_ptr<NavMesh> NavMesh::from_data(unsigned char* data, int size, const NavSettings& s,
                                            std::string* error) {
  auto fail = [&](const char* what) -> std::unique_ptr<NavMesh> {
    if (error) *error = what;
    return nullptr;
  };
  auto mesh = std::make_unique<NavMesh>();
  mesh->settings_ = s;
  mesh->mesh_ = dtAllocNavMesh();
  // DT_TILE_FREE_DATA makes the mesh own the bytes once init succeeds. Only a failure up to here
  // frees them by hand; after that ~NavMesh does it, and a second dtFree would be a double free.
  if (!mesh->mesh_ || dtStatusFailed(mesh->mesh_->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return fail("could not load the mesh");
  }
  // The cast selects the public const getTile(); the non-const overload is private in Detour.
  const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh->mesh_)->getTile(0);
  mesh->polygons_ = tile && tile->header ? tile->header->polyCount : 0;
  mesh->query_ = dtAllocNavMeshQuery();
  // 4096 limits the search nodes. A search that runs out ends at the polygon nearest the goal so
  // far, and path() then marks it partial.
  if (!mesh->query_ || dtStatusFailed(mesh->query_->init(mesh->mesh_, 4096))) {
    return fail("could not prepare path queries");
  }
  mesh->filter_ = std::make_unique<dtQueryFilter>();
  mesh->filter_->setIncludeFlags(kWalkFlag);
  return mesh;
}

std::optional<NavPoint> NavMesh::nearest(const glm::vec3& p, const glm::vec3& half_extents) const {
  dtPolyRef ref = 0;
  glm::vec3 out{0.0f};
  // Finding nothing within the box is a success with ref 0, so both must be tested.
  if (dtStatusFailed(query_->findNearestPoly(&p.x, &half_extents.x, filter_.get(), &ref, &out.x)) ||
      ref == 0) {
    return std::nullopt;
  }
  return NavPoint{out, ref};
}

// Although const, the search writes to the query's node pool, so one NavMesh must not serve two
// threads at once.
std::optional<NavPath> NavMesh::path(const NavPoint& from, const NavPoint& to) const {
  dtPolyRef polys[kMaxPathPolys];
  int count = 0;
  const dtStatus st = query_->findPath(from.polygon, to.polygon, &from.position.x, &to.position.x,
                                       filter_.get(), polys, &count, kMaxPathPolys);
  if (dtStatusFailed(st) || count == 0) return std::nullopt;
  NavPath out;
  glm::vec3 end = to.position;
  // Also taken when the route exceeds kMaxPathPolys: the list then stops at the last polygon that
  // fitted.
  if (polys[count - 1] != to.polygon) {
    // Not reachable: head for the point of the last reachable polygon nearest the goal.
    out.partial = true;
    query_->closestPointOnPoly(polys[count - 1], &to.position.x, &end.x, nullptr);
  }
  float corners[kMaxCorners * 3];
  int ncorners = 0;
  // Pulls the polygon corridor tight into corners; the first is the start itself, which
  // NavAgent::plan() removes.
  if (dtStatusFailed(query_->findStraightPath(&from.position.x, &end.x, polys, count, corners,
                                              nullptr, nullptr, &ncorners, kMaxCorners))) {
    return std::nullopt;
  }
  for (int i = 0; i < ncorners; ++i) {
    out.corners.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
  }
  return out;
}

NavPoint NavMesh::move_along(const NavPoint& from, const glm::vec3& to) const {
  dtPolyRef visited[16];
  int nvisited = 0;
  glm::vec3 result = from.position;
  // Slides along walls instead of crossing the mesh border, so the result may fall short of `to`.
  // On failure the caller keeps its old point.
  if (dtStatusFailed(query_->moveAlongSurface(from.polygon, &from.position.x, &to.x, filter_.get(),
                                              &result.x, visited, &nvisited, 16)) ||
      nvisited == 0) {
    return from;
  }
  NavPoint out{result, visited[nvisited - 1]};
  float h = result.y;
  // moveAlongSurface does not follow the floor's height, so it is looked up on the polygon; if
  // that fails, y stays as the move left it.
  if (dtStatusSucceed(query_->getPolyHeight(out.polygon, &result.x, &h))) out.position.y = h;
  return out;
}

}  // namespace hollyfen
