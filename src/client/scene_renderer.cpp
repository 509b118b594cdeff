/*
 * Renders a snapshot in two passes that share one set of uploaded meshes. init must run first,
 * with a context current: it builds both shader programs, uploads the primitives and makes the
 * depth target. Each draw then fills the shadow map from the sun's side, if shadows apply, and
 * hands the resulting light matrix to the lit pass, which looks up the same map. The lit pass
 * draws opaque items in snapshot order and blends see-through ones over them. Much depends on GL
 * state carried from one step to the next, so the order of calls matters.
 */
#include "client/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "client/primitive_mesh.h"

namespace hollyfen {

namespace {

// Attribute locations 0 and 1 must match the ones set in upload. v_local is the position before
// the model matrix, so patterns stick to the mesh and stretch with its scale. The normal is
// normalized again because u_normal may change its length.
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_model;
uniform mat3 u_normal;
uniform mat4 u_view_proj;
uniform mat4 u_light_vp;
out vec3 v_world;
out vec3 v_normal;
out vec3 v_local;
out vec4 v_light;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = normalize(u_normal * a_normal);
  v_local = a_position;
  // A small push along the normal keeps lit faces from shadowing themselves.
  v_light = u_light_vp * vec4(world.xyz + v_normal * 0.04, 1.0);
  gl_Position = u_view_proj * world;
}
)";

// The u_pattern numbers come from pattern_code. Checks add the cell numbers: local (0.3, 0.1, 0.1)
// at scale 4 is cell (1, 0, 0), sum 1, so the second colour. Points outside the shadow map count
// as lit, and the 0.002 taken off the depth keeps a surface from shading itself through rounding.
// Gloss moves the highlight exponent from 8 at 0 to 64 at 1. Fog is squared, so halfway through
// its range only a quarter of the sky colour is mixed in.
constexpr const char* kLitFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec3 v_local;
in vec4 v_light;
layout(location = 0) out vec4 o_color;
uniform vec4 u_color;
uniform vec4 u_color2;
uniform int u_pattern;
uniform float u_scale;
uniform float u_gloss;
uniform vec3 u_camera;
uniform vec3 u_sun_dir;
uniform vec3 u_sun_color;
uniform vec3 u_ambient;
uniform sampler2DShadow u_shadow_map;
uniform int u_shadows;
uniform vec3 u_fog_color;
uniform float u_fog_start;
uniform float u_fog_end;

// 0: base colour, 1: second colour.
float pattern_mix() {
  vec3 p = v_local * u_scale;
  if (u_pattern == 1) {  // stripes: horizontal bands around the mesh
    return step(0.5, fract(p.y));
  } else if (u_pattern == 2) {  // checks
    vec3 c = floor(p);
    return mod(c.x + c.y + c.z, 2.0);
  } else if (u_pattern == 3) {  // dots
    vec3 d = fract(p) - 0.5;
    return 1.0 - step(0.3, length(d));
  } else if (u_pattern == 4) {  // face: two eyes and a smile on the +Z side
    vec3 d = normalize(v_local);
    if (d.z < 0.3) return 0.0;
    float eyes = min(length(d.xy - vec2(0.32, 0.18)), length(d.xy - vec2(-0.32, 0.18)));
    if (eyes < 0.09) return 1.0;
    float smile = abs(length(d.xy - vec2(0.0, 0.12)) - 0.42);
    if (smile < 0.035 && d.y < -0.12 && abs(d.x) < 0.3) return 1.0;
    return 0.0;
  }
  return 0.0;
}

float sunlight() {
  if (u_shadows == 0) return 1.0;
  vec3 p = v_light.xyz / v_light.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  return texture(u_shadow_map, vec3(p.xy, p.z - 0.002));
}

void main() {
  vec4 base = mix(u_color, u_color2, pattern_mix());
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  vec3 to_sun = -u_sun_dir;
  float diffuse = max(dot(n, to_sun), 0.0);
  // Sky from above, a warmer, darker bounce from the ground below.
  vec3 ambient = mix(u_ambient * vec3(0.75, 0.7, 0.62), u_ambient * 1.15, n.y * 0.5 + 0.5);
  float lit = diffuse > 0.0 ? sunlight() : 0.0;
  vec3 to_eye = normalize(u_camera - v_world);
  vec3 half_way = normalize(to_sun + to_eye);
  float specular = u_gloss * pow(max(dot(n, half_way), 0.0), 8.0 + 56.0 * u_gloss) * lit;
  vec3 color = base.rgb * (ambient + u_sun_color * diffuse * lit) + u_sun_color * specular * 0.5;
  float fog = clamp((distance(u_camera, v_world) - u_fog_start) / max(u_fog_end - u_fog_start, 0.001), 0.0, 1.0);
  o_color = vec4(mix(color, u_fog_color, fog * fog), base.a);
}
)";

// Reads only location 0, so the depth pass can use the same vertex arrays as the lit pass.
constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_light_vp;
void main() { gl_Position = u_light_vp * u_model * vec4(a_position, 1.0); }
)";

// The colour goes nowhere, as the shadow framebuffer has its draw buffer set to GL_NONE; only
// depth is kept.
constexpr const char* kDepthFragment = R"(
layout(location = 0) out vec4 o_color;
void main() { o_color = vec4(1.0); }
)";

// The vertex array records the attribute layout and the index buffer, so drawing later needs just
// g.vao and g.index_count. The caller owns the three GL objects.
GlMesh upload(const PrimitiveMesh& m) {
  GlMesh g;
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ibo);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(MeshVertex)),
               m.vertices.data(), GL_STATIC_DRAW);
  // This binding is stored in the vertex array, so it has to happen while g.vao is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  // Indices are 16-bit to match GL_UNSIGNED_SHORT in the draw calls, so a mesh can address at most
  // 65,536 vertices.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint16_t)), m.indices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // With a buffer bound, the last argument is a byte offset into it: 0 for the position and 12 for
  // the normal, in a vertex of 24 bytes.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glBindVertexArray(0);
  g.index_count = static_cast<int>(m.indices.size());
  return g;
}

// These numbers are a contract with pattern_mix in the fragment shader; a new pattern needs a
// branch there too. A value outside the enum draws as plain.
int pattern_code(MaterialPattern p) {
  switch (p) {
    case MaterialPattern::plain: return 0;
    case MaterialPattern::stripes: return 1;
    case MaterialPattern::checks: return 2;
    case MaterialPattern::dots: return 3;
    case MaterialPattern::face: return 4;
  }
  return 0;
}

void set_color(int location, const Color& c) { glUniform4f(location, c.r, c.g, c.b, c.a); }

}  // namespace

// Deletes GL objects, so the context they were made in must still be current.
SceneRenderer::~SceneRenderer() {
  for (GlMesh& m : meshes_) destroy_mesh(m);
  if (shadow_tex_) glDeleteTextures(1, &shadow_tex_);
  if (shadow_fbo_) glDeleteFramebuffers(1, &shadow_fbo_);
}

// A shader failure returns false before any mesh is uploaded. A shadow target the driver refuses
// is not an error: init still succeeds and draw works without shadows.
bool SceneRenderer::init(const SceneRendererOptions& options, std::string& error) {
  options_ = options;
  if (!lit_.build(kLitVertex, kLitFragment, error)) return false;
  if (!depth_.build(kDepthVertex, kDepthFragment, error)) return false;
  const GlProgram& p = lit_;
  // Filled by position, so the order must follow the fields of LitUniforms. All are ints, and a
  // swapped pair would compile and send values to the wrong uniform.
  u_ = {p.uniform("u_model"),     p.uniform("u_normal"),     p.uniform("u_view_proj"),
        p.uniform("u_color"),     p.uniform("u_color2"),     p.uniform("u_pattern"),
        p.uniform("u_scale"),     p.uniform("u_gloss"),      p.uniform("u_camera"),
        p.uniform("u_sun_dir"),   p.uniform("u_sun_color"),  p.uniform("u_ambient"),
        p.uniform("u_light_vp"),  p.uniform("u_shadow_map"), p.uniform("u_shadows"),
        p.uniform("u_fog_color"), p.uniform("u_fog_start"),  p.uniform("u_fog_end")};
  depth_model_ = depth_.uniform("u_model");
  depth_vp_ = depth_.uniform("u_light_vp");
  const MeshShape shapes[] = {MeshShape::box, MeshShape::sphere, MeshShape::capsule,
                              MeshShape::cylinder, MeshShape::plane};
  // The enum value is the index into meshes_, here and in both passes, so it must stay below the
  // array's size of five.
  for (MeshShape s : shapes) meshes_[static_cast<size_t>(s)] = upload(make_primitive(s));

  if (options_.shadow_map_size > 0) {
    glGenTextures(1, &shadow_tex_);
    glBindTexture(GL_TEXTURE_2D, shadow_tex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, options_.shadow_map_size,
                 options_.shadow_map_size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // With depth comparison on, linear filtering can blend the results of neighbouring texels,
    // which softens shadow edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // sampler2DShadow needs the comparison mode. GL_LEQUAL gives 1 (lit) where the tested depth is
    // no farther from the sun than the stored one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadow_fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_tex_, 0);
    // A depth-only target: no colour buffer to write (glDrawBuffers exists in ES 3.0 too).
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
      glDeleteFramebuffers(1, &shadow_fbo_);
      glDeleteTextures(1, &shadow_tex_);
      // A zero shadow_fbo_ is what draw checks to know there is no shadow map; it also keeps the
      // destructor from deleting these names again.
      shadow_fbo_ = shadow_tex_ = 0;
    }
  }
  return true;
}

// Needs a camera and a shadow framebuffer, both checked by draw. Returns the light matrix through
// light_vp and leaves its own framebuffer and viewport set, which draw then replaces.
void SceneRenderer::draw_shadow_map(const RenderSnapshot& snapshot, glm::mat4& light_vp) {
  const CameraView& cam = *snapshot.camera;
  // Cover the stretch in front of the camera where shadows are worth seeing.
  const float reach = 18.0f;
  // The centre lies 14.4 m ahead. With the sun square to the view, the box runs from 3.6 m behind
  // the camera to 32.4 m in front of it.
  const glm::vec3 center = cam.position + cam.forward * (reach * 0.8f);
  const glm::vec3 dir = glm::normalize(snapshot.sun.direction);
  // lookAt cannot build its axes when up is parallel to the view direction, so a sun within about
  // 8 degrees of vertical uses Z instead.
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 light_view = glm::lookAt(center - dir * 60.0f, center, up);
  // Move the box in whole texels so shadow edges do not crawl as the camera moves.
  const float texel = 2.0f * reach / static_cast<float>(options_.shadow_map_size);
  // The world origin serves as a fixed reference point in light space. At 1024 texels one texel is
  // 36 / 1024 = 0.0352 m; an origin at x = 0.1 is 2.84 texels, snaps to 2 (0.0703) and shifts the
  // view by -0.0297.
  glm::vec4 origin = light_view * glm::vec4(0, 0, 0, 1);
  const glm::vec2 snapped = glm::floor(glm::vec2(origin) / texel) * texel;
  // Multiplied from the left, the shift applies in light space, across the map only; depth is
  // unchanged.
  light_view =
      glm::translate(glm::mat4(1.0f), glm::vec3(snapped - glm::vec2(origin), 0.0f)) * light_view;
  // The eye is 60 m from the centre towards the sun, so this depth range takes in casters up to 59
  // m on the sun's side and surfaces up to 100 m beyond the centre.
  light_vp = glm::ortho(-reach, reach, -reach, reach, 1.0f, 160.0f) * light_view;

  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
  glViewport(0, 0, options_.shadow_map_size, options_.shadow_map_size);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Back faces into the map: lit faces then do not shade themselves.
  glCullFace(GL_FRONT);
  depth_.use();
  glUniformMatrix4fv(depth_vp_, 1, GL_FALSE, glm::value_ptr(light_vp));
  for (const RenderItem& item : snapshot.items) {
    // Planes receive shadows in the lit pass but never cast them.
    if (!item.cast_shadows || item.mesh == MeshShape::plane) continue;
    const GlMesh& m = meshes_[static_cast<size_t>(item.mesh)];
    // A mirroring transform reverses the winding of every triangle; swapping the front face keeps
    // culling on the intended side.
    glFrontFace(item.mirrored ? GL_CW : GL_CCW);
    glBindVertexArray(m.vao);
    glUniformMatrix4fv(depth_model_, 1, GL_FALSE, glm::value_ptr(item.world));
    glDrawElements(GL_TRIANGLES, m.index_count, GL_UNSIGNED_SHORT, nullptr);
    // Shadow draws count too, so last_draw_calls covers both passes.
    ++draw_calls_;
  }
  // The lit pass relies on back-face culling and does not set it again.
  glCullFace(GL_BACK);
}

// Without a camera the rectangle is still cleared, to opaque black if colour is cleared, and
// nothing is drawn. After a full draw, blending, culling, depth and scissor tests are off, while
// the lit program stays in use.
void SceneRenderer::draw(const RenderSnapshot& snapshot, int x, int y, int width, int height,
                         bool clear) {
  draw_calls_ = 0;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  GLint target = 0;
  // Read before the shadow pass, which binds its own framebuffer; the caller's target is bound
  // again afterwards.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);

  // The camera test guards the dereference in draw_shadow_map. A sun without intensity adds no
  // light that a shadow could remove, so the pass is skipped.
  const bool shadows =
      snapshot.camera && snapshot.sun.shadows && shadow_fbo_ != 0 && snapshot.sun.intensity > 0.0f;
  glm::mat4 light_vp(1.0f);
  if (shadows) draw_shadow_map(snapshot, light_vp);

  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  glViewport(x, y, width, height);
  // glClear ignores the viewport but obeys the scissor box, which keeps the clear inside this
  // rectangle.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, width, height);
  // Used for both the background and the fog, so distant objects fade into what lies behind them.
  const Color sky = snapshot.camera ? snapshot.camera->clear : Color{0.0f, 0.0f, 0.0f, 1.0f};
  if (clear) {
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    // Depth is cleared even when colour is kept; otherwise depth left by earlier drawing could
    // hide the scene.
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
  if (!snapshot.camera) return;
  const CameraView& cam = *snapshot.camera;

  lit_.use();
  const glm::mat4 vp = cam.view_projection();
  glUniformMatrix4fv(u_.view_proj, 1, GL_FALSE, glm::value_ptr(vp));
  glUniformMatrix4fv(u_.light_vp, 1, GL_FALSE, glm::value_ptr(light_vp));
  glUniform3fv(u_.camera, 1, glm::value_ptr(cam.position));
  const glm::vec3 dir = glm::normalize(snapshot.sun.direction);
  glUniform3fv(u_.sun_dir, 1, glm::value_ptr(dir));
  const SunView& sun = snapshot.sun;
  // Intensity is folded into the colour here, so it scales diffuse and highlight alike; ambient
  // light does not depend on it.
  glUniform3f(u_.sun_color, sun.color.r * sun.intensity, sun.color.g * sun.intensity,
              sun.color.b * sun.intensity);
  glUniform3f(u_.ambient, sun.ambient.r, sun.ambient.g, sun.ambient.b);
  glUniform1i(u_.shadows, shadows ? 1 : 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadows ? shadow_tex_ : 0);
  glUniform1i(u_.shadow_map, 0);
  glUniform3f(u_.fog_color, sky.r, sky.g, sky.b);
  // Haze over the far part of the view; an orthographic view (the minimap) has none.
  const bool ortho = std::abs(cam.projection[3][3] - 1.0f) < 1e-4f;
  // Recovers the far distance from a standard OpenGL perspective matrix. Near 1 and far 101 give
  // entries -1.02 and -2.02, and -2.02 / -0.02 = 101.
  const float far_plane = ortho ? 1e9f : cam.projection[3][2] / (cam.projection[2][2] + 1.0f);
  // Haze begins at 45% of the far distance and is complete at the far plane. The huge orthographic
  // values keep the fog factor at 0.
  glUniform1f(u_.fog_start, ortho ? 1e9f : far_plane * 0.45f);
  glUniform1f(u_.fog_end, ortho ? 2e9f : far_plane);

  // Starts at a value no mesh has, so the first item binds its vertex array whatever the shadow
  // pass left bound. Later items rebind only when the mesh changes.
  int bound = -1;
  auto draw_item = [&](const RenderItem& item) {
    const auto mesh = static_cast<int>(item.mesh);
    if (mesh != bound) {
      glBindVertexArray(meshes_[static_cast<size_t>(mesh)].vao);
      bound = mesh;
    }
    glFrontFace(item.mirrored ? GL_CW : GL_CCW);
    // Normals need the inverse transpose to stay perpendicular under uneven scale: stretching x by
    // 2 halves a normal's x part. The shader restores the length.
    const glm::mat3 linear(item.world);
    // A zero scale flattens the object; its normals then follow the matrix as it is.
    const glm::mat3 normal =
        std::abs(glm::determinant(linear)) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
    glUniformMatrix4fv(u_.model, 1, GL_FALSE, glm::value_ptr(item.world));
    glUniformMatrix3fv(u_.normal, 1, GL_FALSE, glm::value_ptr(normal));
    set_color(u_.color, item.look.color);
    set_color(u_.color2, item.look.color2);
    glUniform1i(u_.pattern, pattern_code(item.look.pattern));
    glUniform1f(u_.scale, item.look.scale);
    glUniform1f(u_.gloss, item.look.gloss);
    glDrawElements(GL_TRIANGLES, meshes_[static_cast<size_t>(mesh)].index_count, GL_UNSIGNED_SHORT,
                   nullptr);
    ++draw_calls_;
  };
  // Opaque surfaces first; see-through ones (glass) after, farthest first, over them.
  std::vector<const RenderItem*> see_through;
  for (const RenderItem& item : snapshot.items) {
    // Only the first colour's alpha decides; color2 does not make an item see-through.
    if (item.look.color.a < 1.0f) {
      see_through.push_back(&item);
    } else {
      draw_item(item);
    }
  }
  if (!see_through.empty()) {
    // Distances 3, 8 and 5 are drawn as 8, 5, 3. The stable sort keeps equally distant items in
    // snapshot order, so they do not swap between frames. Sorting is by item centre, not by
    // triangle.
    std::stable_sort(
        see_through.begin(), see_through.end(), [&](const RenderItem* a, const RenderItem* b) {
          return glm::distance(a->center, cam.position) > glm::distance(b->center, cam.position);
        });
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through items are still hidden by opaque ones but do not hide each other. Depth writes
    // must come back on afterwards, or the next depth clear would do nothing.
    glDepthMask(GL_FALSE);
    for (const RenderItem* item : see_through) draw_item(*item);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
  glFrontFace(GL_CCW);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace hollyfen
