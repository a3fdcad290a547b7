#pragma once
// GlProgram: one linked GLSL ES 3.00 program with its uniform locations looked up by name.

#include <string>
#include <unordered_map>

#include "engine/core/Math.h"

namespace lv {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// Compiles and links; on failure returns false with the driver's log in Error().
  bool Build(const char* vertexSource, const char* fragmentSource);
  const std::string& Error() const { return error_; }
  void Use() const;

  void Set(const char* name, float v);
  void Set(const char* name, int v);
  void Set(const char* name, const Vec3& v);
  void Set(const char* name, const Vec4& v);
  void Set(const char* name, const Color& c);
  void Set(const char* name, const Mat4& m);

 private:
  int Location(const char* name);

  unsigned id_ = 0;
  std::unordered_map<std::string, int> locations_;
  std::string error_;
};

}  // namespace lv
