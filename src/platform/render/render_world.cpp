/*
 * Builds the list of things to draw. snapshot() picks the camera, turns its lens into a view,
 * takes the sun from the first usable light and passes the view to collect(), which walks the mesh
 * renderers and emits one item per primitive that survives culling; snapshot_from() does the same
 * with a caller's view. Parsed materials stay in looks_ between snapshots, keyed by name. Items
 * and the camera view point back at live components, so a snapshot must not be used after those
 * are destroyed.
 */
#include "platform/render/render_world.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "platform/anim/animation_controller.h"
#include "platform/data/content.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/scene/scene.h"

namespace hollyfen {

namespace {

// Left-handed camera space (+Z ahead) into OpenGL's right-handed eye space (-Z ahead).
const glm::mat4 kMirrorZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));

// The inverse pose takes world space to camera space, then the mirror flips z: a point 5 m ahead
// goes from z = 5 to z = -5.
glm::mat4 view_from_pose(const glm::vec3& position, const glm::quat& rotation) {
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
  return kMirrorZ * glm::inverse(pose);
}

// Frustum planes (a, b, c, d with a·x + d >= 0 inside) of a view-projection matrix.
std::array<glm::vec4, 6> frustum_planes(const glm::mat4& m) {
  // glm indexes m[column][row], so a row has to be gathered across the four columns.
  const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  // A clip-space point is inside when -w <= x <= w, and likewise for y and z. Each pair of planes
  // is one axis's two inequalities, for example x + w >= 0 from row3 + row0.
  std::array<glm::vec4, 6> planes = {row3 + row0, row3 - row0, row3 + row1,
                                     row3 - row1, row3 + row2, row3 - row2};
  // Unit normals make the plane equation a distance in metres, which sphere_visible() needs to
  // compare it with a radius.
  for (auto& p : planes) p /= glm::length(glm::vec3(p));
  return planes;
}

bool sphere_visible(const std::array<glm::vec4, 6>& planes, const glm::vec3& c, float r) {
  for (const auto& p : planes) {
    // Rejects only a sphere wholly behind one plane. One near a frustum corner can pass while out
    // of sight, so the test errs towards drawing.
    if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
  }
  return true;
}

bool usable(const Component* c) { return c && c->is_active_and_enabled() && !c->destroy_pending(); }

// The current scene comes before the persistent one, so sun() prefers a usable light in the
// current scene.
template <class T>
void gather(Runtime& runtime, std::vector<T*>& out) {
  for (T* t : runtime.scene().find_all<T>()) out.push_back(t);
  for (T* t : runtime.persistent_scene().find_all<T>()) out.push_back(t);
}

}  // namespace

// Judges the gait from the state's name, ignoring case: "Sprint_Fwd" counts as running, and a name
// holding both "walk" and "run" does too.
float walk_bob(const AnimationController* controller) {
  if (!controller || !controller->is_active_and_enabled()) return 0.0f;
  std::string state = controller->current_state();
  for (char& c : state) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool run =
      state.find("run") != std::string::npos || state.find("sprint") != std::string::npos;
  const bool walk = state.find("walk") != std::string::npos;
  if (!run && !walk) return 0.0f;
  // One bounce per step: two steps a second walking, three running, a little higher running.
  const float steps = run ? 3.0f : 2.0f;
  const float height = run ? 0.08f : 0.05f;
  // The absolute sine touches zero at each step. Walking, it peaks at 0.05 after 0.25 s and is
  // back to 0 at 0.5 s.
  return height * std::abs(std::sin(std::numbers::pi_v<float> * steps * controller->state_time()));
}

std::optional<glm::vec3> CameraView::to_ndc(const glm::vec3& world) const {
  const glm::vec4 clip = view_projection() * glm::vec4(world, 1.0f);
  // Under perspective, w is the distance ahead of the camera; at or behind it the division would
  // blow up or mirror the point.
  if (clip.w <= 1e-6f) return std::nullopt;
  return glm::vec3(clip) / clip.w;
}

CameraView perspective_view(const glm::vec3& position, const glm::quat& rotation, float fov_degrees,
                            float aspect, float near, float far) {
  CameraView v;
  v.position = position;
  v.forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  v.view = view_from_pose(position, rotation);
  // Content can hold nonsense (a 0° lens, far before near); keep the matrix invertible.
  const float fov = std::clamp(std::isfinite(fov_degrees) ? fov_degrees : 60.0f, 1.0f, 179.0f);
  const float n = std::isfinite(near) && near > 1e-4f ? near : 0.1f;
  // Far must clear near by a margin, since the projection divides by their difference: near 0.1
  // with far 0.05 gives far 100.
  const float f = std::isfinite(far) && far > n * 1.001f ? far : n * 1000.0f;
  const float a = std::isfinite(aspect) && aspect > 1e-4f ? aspect : 1.0f;
  v.projection = glm::perspective(glm::radians(fov), a, n, f);
  return v;
}

CameraView top_down_view(const glm::vec3& center, float half_height, float aspect) {
  // Looking straight down with +Z (north) at the top of the picture.
  const glm::quat down = glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
  // With the far plane at twice this height, the picture covers from just under 200 m above
  // `center` to 200 m below it.
  const float height = 200.0f;
  CameraView v;
  v.position = center + glm::vec3(0.0f, height, 0.0f);
  v.forward = glm::vec3(0.0f, -1.0f, 0.0f);
  v.view = view_from_pose(v.position, down);
  const float h = half_height > 1e-3f ? half_height : 1.0f;
  const float w = h * (aspect > 1e-4f ? aspect : 1.0f);
  v.projection = glm::ortho(-w, w, -h, h, 0.1f, height * 2.0f);
  return v;
}

// Must match the primitive sizes the client draws, because culling radii come from it; the default
// covers box, sphere and cylinder.
glm::vec3 mesh_half_extent(MeshShape mesh) {
  switch (mesh) {
    case MeshShape::plane: return {5.0f, 0.0f, 5.0f};
    case MeshShape::capsule: return {0.5f, 1.0f, 0.5f};
    case MeshShape::none: return glm::vec3(0.0f);
    default: return glm::vec3(0.5f);
  }
}

RenderWorld::RenderWorld(Runtime& runtime) : runtime_(runtime) {}

Camera* RenderWorld::active_camera() const {
  std::vector<Camera*> cameras;
  gather(runtime_, cameras);
  Camera* best = nullptr;
  for (Camera* c : cameras) {
    if (!usable(c)) continue;
    // Of two cutscene cameras with orders 3 and 7 the second wins, and a main camera with order 9
    // loses to both.
    if (!best || camera_rank(c->kind) > camera_rank(best->kind) ||
        (camera_rank(c->kind) == camera_rank(best->kind) &&
         c->enabled_order() > best->enabled_order())) {
      best = c;
    }
  }
  return best;
}

SunView RenderWorld::sun() const {
  std::vector<Light*> lights;
  gather(runtime_, lights);
  SunView sun;
  for (Light* l : lights) {
    if (!usable(l)) continue;
    sun.direction = l->direction();
    sun.color = l->color;
    // A negative intensity becomes 0, while NaN or infinity becomes 1.
    sun.intensity = std::isfinite(l->intensity) ? std::max(l->intensity, 0.0f) : 1.0f;
    sun.ambient = l->ambient;
    sun.shadows = l->shadows;
    break;
  }
  return sun;
}

MaterialLook RenderWorld::look(const Material& material) {
  if (material.name.empty()) return default_material_look();
  const Content* content = runtime_.content();
  const nlohmann::json* entry =
      content ? content->assets().get(AssetKind::material, material.name) : nullptr;
  if (!entry) return missing_material_look();
  // The entry's address is the only staleness check, so an entry edited in place keeps its earlier
  // look.
  auto& cached = looks_[material.name];
  // A manifest swapped under a live runtime (tools, tests) moves its entries.
  if (cached.entry != entry) {
    cached.entry = entry;
    cached.look = parse_material_look(*entry);
  }
  return cached.look;
}

RenderSnapshot RenderWorld::snapshot(float aspect, bool cull) {
  RenderSnapshot out;
  if (const Camera* cam = active_camera()) {
    const Transform& t = cam->transform();
    CameraView view =
        perspective_view(t.position(), t.rotation(), cam->fieldOfView, aspect, cam->near, cam->far);
    view.camera = cam;
    view.clear = cam->clearColor;
    out.camera = view;
  }
  out.sun = sun();
  // Without a camera nothing is culled and every usable renderer's items are collected.
  collect(out, cull && out.camera ? &*out.camera : nullptr);
  return out;
}

RenderSnapshot RenderWorld::snapshot_from(const CameraView& view, bool cull) {
  RenderSnapshot out;
  out.camera = view;
  out.sun = sun();
  collect(out, cull ? &view : nullptr);
  return out;
}

void RenderWorld::collect(RenderSnapshot& out, const CameraView* cull_view) {
  std::array<glm::vec4, 6> planes{};
  if (cull_view) planes = frustum_planes(cull_view->view_projection());
  std::vector<MeshRenderer*> renderers;
  gather(runtime_, renderers);
  auto add = [&](const MeshRenderer& r, const glm::mat4& world, MeshShape mesh, int slot) {
    if (mesh == MeshShape::none) return;
    RenderItem item;
    item.world = world;
    item.mesh = mesh;
    item.slot = slot;
    item.cast_shadows = r.castShadows;
    item.renderer = &r;
    // An odd number of negative scale axes reverses triangle winding: (-1, 1, 1) is mirrored, (-1,
    // -1, 1) is not.
    item.mirrored = glm::determinant(glm::mat3(world)) < 0.0f;
    item.center = glm::vec3(world[3]);
    const glm::vec3 h = mesh_half_extent(mesh);
    // The box's corner reach after the matrix: the extent along each world axis.
    const glm::vec3 reach = glm::abs(glm::vec3(world[0])) * h.x +
                            glm::abs(glm::vec3(world[1])) * h.y +
                            glm::abs(glm::vec3(world[2])) * h.z;
    // An unrotated 1 m box gets radius 0.87; turned 45° about Y it gets 1.12, looser but still
    // enclosing.
    item.radius = glm::length(reach);
    // Culling comes before look(), so unseen items cost no material lookup.
    if (cull_view && !sphere_visible(planes, item.center, item.radius)) return;
    item.look = look(r.material_at(slot));
    out.items.push_back(std::move(item));
  };
  // Characters bob while their controller walks or runs; the controller may sit on the
  // character's root with the meshes on its children.
  std::unordered_map<const SceneObject*, float> bob_of;
  // Climbs to the nearest controller, which decides even when its bob is 0. Only controller owners
  // are cached, so their bob is worked out once per collect().
  auto bob_for = [&](const SceneObject& o) {
    float bob = 0.0f;
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
      const SceneObject& owner = t->object();
      if (auto it = bob_of.find(&owner); it != bob_of.end()) {
        bob = it->second;
        break;
      }
      if (const auto* c = owner.get_component<AnimationController>()) {
        bob = walk_bob(c);
        bob_of.emplace(&owner, bob);
        break;
      }
    }
    return bob;
  };
  for (const MeshRenderer* r : renderers) {
    if (!usable(r)) continue;
    glm::mat4 world = r->transform().local_to_world();
    if (const float bob = bob_for(r->object()); bob != 0.0f) {
      // Multiplying on the left lifts along world +Y, whatever the object's own rotation or scale.
      world = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, bob, 0.0f)) * world;
    }
    add(*r, world, r->mesh, 0);
    for (const MeshPart& part : r->parts) {
      const glm::mat4 local = glm::translate(glm::mat4(1.0f), part.position) *
                              glm::mat4_cast(part.rotation) *
                              glm::scale(glm::mat4(1.0f), part.scale);
      // `world` already holds the bob, so parts rise with the body.
      add(*r, world * local, part.mesh, part.slot);
    }
  }
}

}  // namespace hollyfen
