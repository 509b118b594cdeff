#pragma once
// What the client draws this frame, worked out without any graphics API so it can be tested
// headless: the camera chosen among the active ones, the sun, and every visible primitive with
// its world matrix and the look of the material slot it wears.
//
// Matrices are for OpenGL-style clip space (x, y, z in -1..1). The world is left-handed (+Z
// forward); `view` mirrors it into a right-handed eye space looking down -Z, which keeps the
// picture as the content was authored: +X to the right of a camera looking along +Z. A
// triangle seen counter-clockwise from outside in the world is counter-clockwise on screen too,
// but its right-handed cross product points inwards (see primitive_mesh.h).

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/data/asset.h"
#include "platform/render/material_look.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/color.h"

namespace hollyfen {

class Camera;
class Light;
class AnimationController;

struct CameraView {
  const Camera* camera = nullptr;  // nullptr for views made by hand (the minimap)
  glm::vec3 position{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  glm::mat4 view{1.0f};        // world → eye
  glm::mat4 projection{1.0f};  // eye → clip
  Color clear{0.55f, 0.75f, 0.95f, 1.0f};

  [[nodiscard]] glm::mat4 view_projection() const { return projection * view; }
  // Where a world point lands in normalised device coordinates (-1..1, +y up); nullopt behind
  // the camera.
  [[nodiscard]] std::optional<glm::vec3> to_ndc(const glm::vec3& world) const;
};

// A perspective view from a pose; `fov_degrees` is vertical.
[[nodiscard]] CameraView perspective_view(const glm::vec3& position, const glm::quat& rotation,
                                          float fov_degrees, float aspect, float near, float far);
// A top-down orthographic view centred on `center`, `half_height` metres from the centre to the
// top edge, north (+Z) up: the minimap.
[[nodiscard]] CameraView top_down_view(const glm::vec3& center, float half_height, float aspect);

struct SunView {
  glm::vec3 direction{-0.35f, -0.8f, 0.5f};  // the way the light travels, unit length
  Color color{1.0f, 0.96f, 0.9f, 1.0f};
  float intensity = 1.0f;
  Color ambient{0.42f, 0.45f, 0.5f, 1.0f};
  bool shadows = true;
};

struct RenderItem {
  glm::mat4 world{1.0f};  // mesh space → world
  MeshShape mesh = MeshShape::box;
  MaterialLook look;
  int slot = 0;
  bool cast_shadows = true;
  bool mirrored = false;  // an odd number of negative scales: its triangles wind the other way
  const MeshRenderer* renderer = nullptr;
  glm::vec3 center{0.0f};  // world bounding sphere
  float radius = 0.0f;
};

struct RenderSnapshot {
  std::optional<CameraView> camera;  // empty: no active camera, the client shows the clear colour
  SunView sun;
  std::vector<RenderItem> items;  // in scene creation order
};

// How high (metres) a character stands above its place now: it bobs once per step while its
// controller's state is a walk or a run ("walk", "Walking", "run", "sprint" in any case), and
// not at all otherwise or without a controller.
[[nodiscard]] float walk_bob(const AnimationController* controller);

// The half-size of each mesh's bounding box in its own space.
[[nodiscard]] glm::vec3 mesh_half_extent(MeshShape mesh);

class RenderWorld : public Service {
 public:
  explicit RenderWorld(Runtime& runtime);

  // The camera the client draws from (see camera.h for the rule); nullptr when none is usable.
  [[nodiscard]] Camera* active_camera() const;
  // The scene's sun: the first active light, or the default one.
  [[nodiscard]] SunView sun() const;

  // Everything to draw from the active camera at this aspect (width / height). Items wholly
  // outside the view are left out when `cull` is set.
  [[nodiscard]] RenderSnapshot snapshot(float aspect, bool cull = true);
  // The same from a view made by hand (the minimap), optionally culled.
  [[nodiscard]] RenderSnapshot snapshot_from(const CameraView& view, bool cull = true);

  // The look of a material by name, read from the manifest once and kept.
  [[nodiscard]] MaterialLook look(const Material& material);

  // For Camera::on_enable.
  uint64_t next_camera_order() { return ++camera_order_; }

 private:
  void collect(RenderSnapshot& out, const CameraView* cull_view);

  Runtime& runtime_;
  uint64_t camera_order_ = 0;
  struct CachedLook {
    const nlohmann::json* entry = nullptr;  // the manifest entry it was read from
    MaterialLook look;
  };
  std::unordered_map<std::string, CachedLook> looks_;
};

}  // namespace hollyfen
