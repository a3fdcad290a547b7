#include "engine/gfx/GlProgram.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>

namespace lv {

namespace {
GLuint Stage(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

// The compile log of `shader` when it did not compile, else empty.
std::string CompileError(GLuint shader, GLenum type) {
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return {};
  char log[1024] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  return std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
}
}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource) {
  // Both stages are compiled and linked before anything is asked: each question waits for
  // the driver to finish (in a browser, a round trip to its GPU process), so only the link
  // is asked about, and the stages only when it failed, for their log.
  const GLuint vs = Stage(GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = Stage(GL_FRAGMENT_SHADER, fragmentSource);
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    error_ = CompileError(vs, GL_VERTEX_SHADER);
    if (error_.empty()) error_ = CompileError(fs, GL_FRAGMENT_SHADER);
    if (error_.empty()) {
      char log[1024] = {};
      glGetProgramInfoLog(id_, sizeof log, nullptr, log);
      error_ = std::string("link: ") + log;
    }
    glDeleteProgram(id_);
    id_ = 0;
  }
  glDeleteShader(vs);
  glDeleteShader(fs);
  return ok != 0;
}

void GlProgram::Use() const { glUseProgram(id_); }

int GlProgram::Location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  const int location = glGetUniformLocation(id_, name);
  locations_.emplace(name, location);
  return location;
}

void GlProgram::Set(const char* name, float v) { glUniform1f(Location(name), v); }
void GlProgram::Set(const char* name, int v) { glUniform1i(Location(name), v); }
void GlProgram::Set(const char* name, const Vec3& v) { glUniform3f(Location(name), v.x, v.y, v.z); }
void GlProgram::Set(const char* name, const Vec4& v) { glUniform4f(Location(name), v.x, v.y, v.z, v.w); }
void GlProgram::Set(const char* name, const Color& c) { glUniform4f(Location(name), c.r, c.g, c.b, c.a); }
void GlProgram::Set(const char* name, const Mat4& m) {
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace lv
