#pragma once
// Small owners of OpenGL objects. Shader sources are written once, without a #version line, in
// the common subset of GLSL 3.30 and GLSL ES 3.00; the right header is put in front at compile
// time.

#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace hollyfen {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(GlProgram&& other) noexcept : id_(other.id_) { other.id_ = 0; }
  GlProgram& operator=(GlProgram&& other) noexcept;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; on failure returns false with the driver's message in `error`.
  bool build(std::string_view vertex, std::string_view fragment, std::string& error);
  void use() const;
  [[nodiscard]] unsigned id() const { return id_; }
  [[nodiscard]] int uniform(const char* name) const;

 private:
  unsigned id_ = 0;
};

// One vertex array with its buffers, for meshes uploaded once.
struct GlMesh {
  unsigned vao = 0;
  unsigned vbo = 0;
  unsigned ibo = 0;
  int index_count = 0;
};
void destroy_mesh(GlMesh& mesh);

// The header for this context: "#version 330 core" or "#version 300 es" with precisions.
[[nodiscard]] std::string glsl_header();

}  // namespace hollyfen
