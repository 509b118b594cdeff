#pragma once
// The walkable mesh of the loaded scene and the navigation agents that walk on it. The mesh is
// built on first use from the static colliders marked walkable (floor) and obstacle (carved
// out), and again whenever that scenery changes; a mesh for the same input is taken from the
// cache instead of being built again (a reloaded scene, a level restart).
//
// Agents move after routines and delayed calls (frame step 5), in creation order.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/nav/nav_mesh.h"
#include "platform/runtime/runtime.h"

namespace hollyfen {

class NavAgent;

class Navigation : public Service {
 public:
  explicit Navigation(Runtime& runtime);
  ~Navigation() override;
  Navigation(const Navigation&) = delete;
  Navigation& operator=(const Navigation&) = delete;

  // The mesh for the scenery as it is now; nullptr when nothing walkable is in the scene.
  [[nodiscard]] const NavMesh* mesh();
  // A path from a to b over the mesh (nearest mesh points at either end), or nothing.
  [[nodiscard]] std::optional<NavPath> find_path(const glm::vec3& a, const glm::vec3& b);

  // The characters' size for the mesh (a change rebuilds it on next use).
  [[nodiscard]] const NavSettings& settings() const { return settings_; }
  void set_settings(const NavSettings& s);

  // Changes whenever the mesh in use is replaced.
  [[nodiscard]] uint64_t mesh_generation() const { return generation_; }
  // How many meshes were built (not taken from the cache), for tests and tools.
  [[nodiscard]] int builds() const { return builds_; }

  void add(NavAgent& agent);
  void remove(NavAgent& agent);

 private:
  void update_agents();

  Runtime* runtime_;
  NavSettings settings_;
  std::map<uint64_t, std::shared_ptr<NavMesh>> cache_;  // by input hash; a few scenes' worth
  std::vector<uint64_t> cache_order_;
  std::shared_ptr<NavMesh> mesh_;
  uint64_t seen_version_ = ~uint64_t{0};
  bool settings_changed_ = false;
  int builds_ = 0;
  uint64_t generation_ = 0;
  bool reported_failure_ = false;
  std::vector<NavAgent*> agents_;  // creation order
  uint64_t next_sequence_ = 1;
};

}  // namespace hollyfen
