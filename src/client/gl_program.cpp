/*
 * Compiles a vertex and a fragment body into one linked program and owns its GL name. build()
 * passes each body through compile(), which puts the context's GLSL header in front, and then
 * links the two. A name of 0 means no program throughout.
 */
#include "client/gl_program.h"

#include <epoxy/gl.h>

namespace hollyfen {

namespace {

// Returns 0 on failure, with the stage and the driver's log in `error`; the caller owns the shader
// otherwise.
unsigned compile(GLenum type, std::string_view body, std::string& error) {
  const std::string source = glsl_header() + std::string(body);
  const GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::string glsl_header() {
  if (epoxy_is_desktop_gl()) return "#version 330 core\n";
  return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
         "precision highp sampler2DShadow;\n";
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  if (this != &other) {
    // The old program goes first, as its name is about to be overwritten. The self-check above
    // keeps a self-move from deleting the program it should keep.
    if (id_) glDeleteProgram(id_);
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

bool GlProgram::build(std::string_view vertex, std::string_view fragment, std::string& error) {
  const unsigned vs = compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return false;
  const unsigned fs = compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    // The vertex shader already compiled and belongs to nobody else yet.
    glDeleteShader(vs);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only marked here and goes away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    glDeleteProgram(program);
    return false;
  }
  // Replaced only after a good link, so a failed rebuild leaves the previous program in use.
  if (id_) glDeleteProgram(id_);
  id_ = program;
  return true;
}

void GlProgram::use() const { glUseProgram(id_); }

int GlProgram::uniform(const char* name) const { return glGetUniformLocation(id_, name); }

void destroy_mesh(GlMesh& mesh) {
  if (mesh.ibo) glDeleteBuffers(1, &mesh.ibo);
  if (mesh.vbo) glDeleteBuffers(1, &mesh.vbo);
  if (mesh.vao) glDeleteVertexArrays(1, &mesh.vao);
  // Zeroed names make a second call harmless.
  mesh = {};
}

}  // namespace hollyfen
