#pragma once
// QuadBatch: draws a QuadList (unlit triangles) in one call. A batch draws one layer of the
// frame, and its program shades only what that layer holds: the screen (the sky behind
// everything and the UI over it: flat colour and text from the font atlas) or the world
// (flat colour, soft spots, and the particle sprite, which the world's batch owns). A start
// screen is all screen layer, so a driver that compiles shaders on the CPU compiles only
// that smaller program before the first frame can be shown.

#include <string>

#include "engine/gfx/GlProgram.h"
#include "engine/gfx/QuadVertex.h"

namespace lv {

enum class QuadLayer { Screen, World };

class QuadBatch {
 public:
  explicit QuadBatch(QuadLayer layer);
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  /// Builds the program and the buffers (and the world's sprite) on the first call; false,
  /// with Error() saying why, when the program cannot be built. Needs a current context.
  bool Build();
  bool Ready() const { return ready_; }
  /// Whether Build has run, whether or not it succeeded.
  bool Built() const { return built_; }
  const std::string& Error() const { return program_.Error(); }

  /// Draws `vertices` (three per triangle) with `viewProjection`; text samples
  /// `atlas`. Draws nothing until built. A shade the layer does not hold is drawn in its
  /// flat colour.
  void Draw(const QuadList& vertices, const Mat4& viewProjection, unsigned atlas);

 private:
  const QuadLayer layer_;
  GlProgram program_;
  unsigned vao_ = 0, vbo_ = 0;
  unsigned sprite_ = 0;  // the world's: MakeParticleSprite, uploaded once
  size_t capacity_ = 0;
  bool built_ = false;
  bool ready_ = false;
};

}  // namespace lv
