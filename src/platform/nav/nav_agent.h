#pragma once
// A walking character's navigation agent: given a destination, it walks its object there over
// the walkable mesh, round obstacles, speeding up and braking with `acceleration`, turning
// towards where it goes at `angularSpeed`, and stopping `stoppingDistance` short. A
// destination off the mesh sends it to the nearest point it can reach. Disabled, it stands
// still and keeps its destination; enabled again, it walks on.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/nav/nav_mesh.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace hollyfen {

class Navigation;
class Transform;

class NavAgent : public Behaviour {
 public:
  float speed = 3.5f;                // metres per second, top speed
  float acceleration = 8.0f;         // metres per second squared, also used to brake
  float angularSpeed = 120.0f;       // degrees per second
  float stoppingDistance = 0.0f;     // metres short of the destination where it stops
  Ref<Transform> destinationMarker;  // optional: walks to this object, following it if it moves

  NavAgent() = default;
  ~NavAgent() override;

  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

  // Returns false (with a log line) for a non-finite point; the old destination stays.
  bool set_destination(const glm::vec3& point);
  [[nodiscard]] glm::vec3 destination() const { return destination_; }
  [[nodiscard]] bool has_destination() const { return has_destination_; }
  // Forgets the destination: the agent stops where it is.
  void reset_path();

  [[nodiscard]] bool has_path() const { return !corners_.empty(); }
  // The path is only part of the way: the destination cannot be reached.
  [[nodiscard]] bool path_partial() const { return partial_; }
  // Metres left along the path (0 without one).
  [[nodiscard]] float remaining_distance() const;
  [[nodiscard]] glm::vec3 velocity() const {
    return is_active_and_enabled() ? velocity_ : glm::vec3(0.0f);
  }
  [[nodiscard]] bool on_mesh() const { return on_mesh_; }
  [[nodiscard]] const std::vector<glm::vec3>& path_corners() const { return corners_; }

  // One step of dt seconds (the navigation service calls this).
  void advance(Navigation& nav, float dt);
  [[nodiscard]] uint64_t sequence() const { return sequence_; }

 private:
  friend class Navigation;
  bool place(const NavMesh& mesh);
  void plan(const NavMesh& mesh);

  Navigation* nav_ = nullptr;
  uint64_t sequence_ = 0;
  glm::vec3 destination_{0.0f};
  bool has_destination_ = false;
  bool needs_plan_ = false;
  bool partial_ = false;
  std::vector<glm::vec3> corners_;  // what is left of the path, next corner first
  glm::vec3 velocity_{0.0f};
  float current_speed_ = 0.0f;
  NavPoint point_;
  uint64_t placed_on_ = 0;  // mesh generation the agent's polygon belongs to
  glm::vec3 last_written_{0.0f};
  bool on_mesh_ = false;
  bool reported_off_mesh_ = false;
};

}  // namespace hollyfen
