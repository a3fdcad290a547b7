#pragma once
// QuadBatch: draws a QuadList (unlit triangles) in one call with the shared unlit shader;
// it owns the particle sprite texture the spark particles sample.

#include <string>

#include "engine/gfx/GlProgram.h"
#include "engine/gfx/QuadVertex.h"

namespace lv {

class QuadBatch {
 public:
  QuadBatch();
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  bool Ready() const { return ready_; }
  const std::string& Error() const { return program_.Error(); }

  /// Draws `vertices` (three per triangle) with `viewProjection`; text samples `atlas`.
  void Draw(const QuadList& vertices, const Mat4& viewProjection, unsigned atlas);

 private:
  GlProgram program_;
  unsigned vao_ = 0, vbo_ = 0;
  unsigned sprite_ = 0;  // MakeParticleSprite, uploaded once
  size_t capacity_ = 0;
  bool ready_ = false;
};

}  // namespace lv
