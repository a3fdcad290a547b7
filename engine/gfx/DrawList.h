#pragma once
// DrawList: everything one frame shows, gathered from the scene before any GL call:
// the view, sky, light and fog, the lit meshes, the unlit world geometry (sprites,
// trails, particles, shadows) and the screen overlay (the UI, in drawable pixels).

#include <vector>

#include "engine/core/Math.h"
#include "engine/gfx/QuadVertex.h"

namespace lv {

class GpuMesh;

struct ViewSetup {
  Mat4 view{1};
  Mat4 projection{1};
  Vec3 position{0};
  /// Meshes fade into the sky from `fadeFrom` world units away to `drawDistance`, where
  /// drawing stops (0: no fade).
  float fadeFrom = 0;
  float drawDistance = 0;
};

struct SkySetup {
  Color background{0.19f, 0.30f, 0.47f, 1};
  bool gradient = false;  ///< draw a vertical gradient instead of the flat background
  Color top{0.45f, 0.70f, 0.95f, 1};
  Color bottom{0.95f, 0.85f, 0.80f, 1};
};

struct LightSetup {
  Vec3 direction = glm::normalize(Vec3{-0.3f, -1.0f, 0.5f});  ///< the way the light travels
  Color colour = Color::White();
  float intensity = 1.0f;
  Color ambient{0.45f, 0.45f, 0.5f, 1};
};

enum class FogShape { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct FogSetup {
  bool enabled = false;
  Color colour{0.5f, 0.5f, 0.5f, 1};
  FogShape shape = FogShape::Linear;
  float start = 0;
  float end = 300;
  float density = 0.01f;
};

struct MeshItem {
  const GpuMesh* mesh = nullptr;
  Mat4 model{1};
  Color base = Color::White();
  Color emission = Color::Black();
  bool unlit = false;  ///< shows its colour as it is, without light
  int firstIndex = 0;  ///< the run of the mesh's indices drawn (the parts in view)
  int indexCount = -1; ///< negative: to the end
  bool fades = false;  ///< reaches past where the view starts to fade into the sky
};

struct DrawList {
  ViewSetup view;
  SkySetup sky;
  LightSetup light;
  FogSetup fog;
  std::vector<MeshItem> meshes;
  QuadList world;   ///< unlit, blended, depth-tested, drawn after the meshes
  QuadList overlay; ///< screen pixels from the lower left, drawn last

  void Clear() {
    meshes.clear();
    world.clear();
    overlay.clear();
  }
};

}  // namespace lv
