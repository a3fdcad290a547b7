#pragma once
// FramePainter: turns a DrawList into GL calls: sky (flat or gradient), lit meshes with
// one directional light, ambient and fog, the unlit world geometry blended over them,
// then the screen overlay.

#include <memory>
#include <string>

#include "engine/gfx/DrawList.h"
#include "engine/gfx/GlProgram.h"
#include "engine/gfx/QuadBatch.h"

namespace lv {

class FramePainter {
 public:
  FramePainter();
  bool Ready() const { return ready_; }
  const std::string& Error() const { return error_; }

  /// Paints `list` into the current framebuffer of `width` × `height` pixels; `atlas` is
  /// the text atlas texture.
  void Paint(const DrawList& list, int width, int height, unsigned atlas);

 private:
  GlProgram meshProgram_;
  QuadBatch quads_;
  QuadList sky_;
  bool ready_ = false;
  std::string error_;
};

}  // namespace lv
