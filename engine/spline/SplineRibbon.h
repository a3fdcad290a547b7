#pragma once
// SplineRibbon: a flat strip of triangles along a spline with a width, facing up: the
// surface of a road piece, drawn by a mesh renderer and used as its triangle-mesh contact
// shape. U runs across the strip (0 left, 1 right), V along it in world units / uvLength.

#include "engine/render/Mesh.h"
#include "engine/spline/Spline.h"

namespace lv {

class SceneObject;

class SplineRibbon {
 public:
  struct Options {
    float width = 4;       ///< = 4 world units, centred on the spline
    float step = 0.5f;     ///< = 0.5, the longest distance between two cross-sections
    float uvLength = 1;    ///< = 1 world unit per V repeat
    Vec3 up = math::Up;    ///< the strip's sides are level across this direction
  };

  /// Fills `mesh` with the strip, its vertices in the space of `space` (world space when
  /// null; usually the object that draws it). A spline without length, or a width or step
  /// that is not positive, gives an empty mesh.
  static void Build(const Spline& spline, const Options& options, Mesh& mesh, const SceneObject* space = nullptr);
  static MeshRef Build(const Spline& spline, const Options& options, const SceneObject* space = nullptr);
};

}  // namespace lv
