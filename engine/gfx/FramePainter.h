#pragma once
// FramePainter: turns a DrawList into GL calls: sky (flat or gradient), lit meshes with
// one directional light, a hemisphere ambient, a rim light and fog, the unlit world
// geometry blended over them, then the screen overlay. Where the driver offers
// multisampling in hardware the frame is drawn into a multisampled target and resolved
// into the framebuffer it was asked to paint, so edges are smooth; where it does not, the
// target cannot be made, or the driver rasterises in software (too slow for it), it paints
// straight into that framebuffer (said once in the log).

#include <memory>
#include <string>

#include "engine/gfx/DrawList.h"
#include "engine/gfx/GlProgram.h"
#include "engine/gfx/QuadBatch.h"

namespace lv {

class FramePainter {
 public:
  /// `samples` per pixel for smooth edges (at most what the driver offers; 0 or 1: none);
  /// a driver that rasterises on the CPU draws without them unless `inSoftware`.
  explicit FramePainter(int samples = 4, bool inSoftware = false);
  ~FramePainter();
  FramePainter(const FramePainter&) = delete;
  FramePainter& operator=(const FramePainter&) = delete;
  bool Ready() const { return ready_; }
  /// Samples per pixel in use: 0 when drawing without multisampling.
  int Samples() const { return samples_; }
  const std::string& Error() const { return error_; }
  /// GL programs built so far: the screen layer's (sky and UI) from the start, the
  /// world's quads and the mesh programs once a frame has drawn what needs them.
  int ProgramsBuilt() const;

  /// Paints `list` into the current framebuffer of `width` × `height` pixels; `atlas` is
  /// the text atlas texture.
  void Paint(const DrawList& list, int width, int height, unsigned atlas);

 private:
  bool BindTarget(int width, int height);
  void Resolve(int width, int height);
  void ReleaseTarget();

  /// A program the meshes are drawn with, built when a frame first has meshes for it
  /// (a start screen has none, and each program costs the driver a compile before the
  /// frame can be shown); null when it could not be built (said once in the log).
  struct LazyProgram {
    GlProgram program;
    bool built = false, failed = false;
  };
  GlProgram* MeshProgram(bool fades);

  LazyProgram meshProgram_;
  LazyProgram fadingProgram_;  // the same, fading into the sky towards the draw distance
  /// The world's quads, built when a frame first has some.
  QuadBatch& World();

  QuadBatch screen_{QuadLayer::Screen};
  QuadBatch world_{QuadLayer::World};
  QuadList sky_;
  bool ready_ = false;
  std::string error_;
  int wantedSamples_ = 0;
  int samples_ = 0;
  unsigned framebuffer_ = 0, colourBuffer_ = 0, depthBuffer_ = 0;
  int targetWidth_ = 0, targetHeight_ = 0;
  unsigned shownFramebuffer_ = 0;  // the framebuffer Paint was called on, resolved into
};

}  // namespace lv
