#pragma once
// A walkable mesh built with Recast from triangles (floor and carved-out obstacles), queried
// with Detour: nearest point, paths as corner lists, moves along the surface.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace hollyfen {

// What the mesh is built from: a triangle soup, each triangle floor or obstacle.
struct NavInput {
  std::vector<glm::vec3> vertices;
  std::vector<int> triangles;  // three indices per triangle
  std::vector<bool> walkable;  // per triangle: floor (true) or obstacle (false)

  void add_box(const glm::mat4& local_to_world, const glm::vec3& center, const glm::vec3& size,
               bool is_floor);
  // Content hash of the input and the build settings, for the cache.
  [[nodiscard]] uint64_t hash() const;
};

// The walking characters' size and what they can climb.
struct NavSettings {
  float agentRadius = 0.3f;  // metres kept from walls and obstacles
  float agentHeight = 1.8f;  // metres of headroom
  float maxClimb = 0.35f;    // step height, metres
  float maxSlope = 45.0f;    // degrees
  float cellSize = 0.1f;     // metres; grown for large scenes
  float cellHeight = 0.05f;  // metres
};

struct NavPath {
  std::vector<glm::vec3> corners;  // from the start to the end, on the mesh
  bool partial = false;            // the end could not be reached; it is the nearest point
};

// A point on the mesh and the polygon it lies on.
struct NavPoint {
  glm::vec3 position{0.0f};
  uint64_t polygon = 0;
};

class NavMesh {
 public:
  NavMesh();  // empty: use build()
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // nullptr (and `error`) when the input holds no walkable floor or Recast fails. `packed`,
  // when given, receives the built mesh as bytes for load().
  [[nodiscard]] static std::unique_ptr<NavMesh> build(const NavInput& input,
                                                      const NavSettings& settings,
                                                      std::string* error,
                                                      std::vector<unsigned char>* packed = nullptr);
  // A mesh from the bytes build() packed; nullptr when they are not a whole mesh.
  [[nodiscard]] static std::unique_ptr<NavMesh> load(const std::vector<unsigned char>& packed,
                                                     const NavSettings& settings);
  // Changes whenever build() would make different bytes from the same input and settings.
  static constexpr uint32_t kBuildVersion = 1;

  // The nearest mesh point within `half_extents` of p (a box search), or nothing.
  [[nodiscard]] std::optional<NavPoint> nearest(const glm::vec3& p,
                                                const glm::vec3& half_extents) const;
  // A path between two mesh points; an unreachable end gives the path to the nearest point.
  [[nodiscard]] std::optional<NavPath> path(const NavPoint& from, const NavPoint& to) const;
  // Slides from `from` towards `to` along the surface; the result stays on the mesh.
  [[nodiscard]] NavPoint move_along(const NavPoint& from, const glm::vec3& to) const;

  [[nodiscard]] int polygon_count() const { return polygons_; }
  [[nodiscard]] const NavSettings& settings() const { return settings_; }

 private:
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
  [[nodiscard]] static std::unique_ptr<NavMesh> from_data(unsigned char* data, int size,
                                                          const NavSettings& settings,
                                                          std::string* error);
  NavSettings settings_;
  int polygons_ = 0;
};

}  // namespace hollyfen
