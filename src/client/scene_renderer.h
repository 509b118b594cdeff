#pragma once
// Draws a render snapshot (platform/render/render_world.h) with OpenGL: the primitive meshes in
// their material looks, lit by the sun with a sky-and-ground ambient, a shadow map for the
// renderers that cast shadows, and a light haze towards the sky colour in the distance.

#include <array>
#include <string>

#include "client/gl_program.h"
#include "platform/render/render_world.h"

namespace hollyfen {

struct SceneRendererOptions {
  int shadow_map_size = 1024;  // texels per side; 0 turns shadows off
};

class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Needs a current context. False with `error` when a shader does not build.
  bool init(const SceneRendererOptions& options, std::string& error);
  // Into the bound framebuffer, over the viewport (x, y, width, height) in pixels. `clear`
  // paints the camera's clear colour first (the minimap draws over the interface without it).
  void draw(const RenderSnapshot& snapshot, int x, int y, int width, int height, bool clear = true);
  [[nodiscard]] int last_draw_calls() const { return draw_calls_; }

 private:
  void draw_shadow_map(const RenderSnapshot& snapshot, glm::mat4& light_vp);

  SceneRendererOptions options_;
  GlProgram lit_;
  GlProgram depth_;
  std::array<GlMesh, 5> meshes_{};
  unsigned shadow_fbo_ = 0;
  unsigned shadow_tex_ = 0;
  int draw_calls_ = 0;
  struct LitUniforms {
    int model, normal, view_proj, color, color2, pattern, scale, gloss, camera, sun_dir, sun_color,
        ambient, light_vp, shadow_map, shadows, fog_color, fog_start, fog_end;
  } u_{};
  int depth_model_ = -1;
  int depth_vp_ = -1;
};

}  // namespace hollyfen
