#pragma once
// SceneRenderer: draws what an engine shows. Each frame it gathers a DrawList from the
// scene (the main camera's view and background, the first directional light, the
// ambient and fog of RenderSettings, mesh and skinned-mesh renderers in their materials'
// base and emission colours, sprites, particles and trails, soft blob shadows under
// characters, the UI canvases) and paints it. Meshes and particles come from the
// registry's culling grid: only what lies in the view within the draw distance, so a
// frame costs what is near the camera, not what the whole level holds. A "Sprites/Gradient" sprite on the camera's
// own object or below it is the sky: it fills the background from top to bottom colour.
// Needs a current GL ES 3 context for its whole life.

#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/DrawList.h"
#include "engine/gfx/EffectPainter.h"
#include "engine/gfx/Font.h"
#include "engine/gfx/FramePainter.h"
#include "engine/gfx/MeshCache.h"
#include "engine/gfx/UIPainter.h"
#include "engine/render/CullingGrid.h"
#include "engine/render/ViewVolume.h"

namespace lv {

class Engine;
class Camera;
class SceneObject;

struct SceneRendererSettings {
  std::string fontPath;  ///< TrueType font of every label; without it no text is drawn
  /// Objects with these tags that show something (on them or below them), and every
  /// object an animator moves (the characters), get a blob shadow: everything that stands
  /// on the road.
  std::vector<std::string> shadowTags{"Player", "Character", "Obstacle", "PickUp"};
  /// Samples per pixel for smooth edges where the driver offers them; 0 draws without.
  int msaaSamples = 4;
  /// Multisample on a software rasteriser too (about twice the drawing time there).
  bool msaaInSoftware = false;
  /// World units from the eye beyond which nothing is drawn (the camera's far clip when
  /// nearer), and the stretch before it over which meshes fade into the sky, so that
  /// nothing drops out of the picture at once.
  float drawDistance = 450;
  float fadeDistance = 100;
};

class SceneRenderer {
 public:
  explicit SceneRenderer(SceneRendererSettings settings);
  /// With a font already read and baked (off the main thread, while the window opened),
  /// which must outlive the renderer; one that failed to load is the caller's to report.
  SceneRenderer(SceneRendererSettings settings, Font& font);
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// False when the shaders could not be built (Error() says why); a missing font only
  /// turns text off (logged once).
  bool Ready() const { return painter_.Ready(); }
  const std::string& Error() const { return painter_.Error(); }
  const Font& GetFont() const { return *font_; }
  /// Samples per pixel the frames are drawn with: 0 when without multisampling.
  int Samples() const { return painter_.Samples(); }
  /// GL programs built so far (see FramePainter::ProgramsBuilt).
  int ProgramsBuilt() const { return painter_.ProgramsBuilt(); }
  /// Custom meshes with a GPU copy now, and the uploads made so far (see MeshCache).
  size_t MeshesOnGpu() const { return meshes_.CustomCount(); }
  size_t MeshUploads() const { return meshes_.Uploads(); }

  /// Gathers the frame of `engine` for a framebuffer of `width` × `height` pixels (and
  /// tells the main camera that size).
  void Collect(Engine& engine, int width, int height);
  /// Paints the frame gathered last into the current framebuffer.
  void Paint(int width, int height);
  void Render(Engine& engine, int width, int height) {
    Collect(engine, width, height);
    Paint(width, height);
  }
  const DrawList& List() const { return list_; }

 private:
  void CollectMeshes(const ViewVolume& volume);
  void CollectShadows(Engine& engine, const CullingGrid& grid);
  void CollectSprites(Engine& engine, const Camera& camera);
  void CollectEffects(Engine& engine, const Camera& camera, const ViewVolume& volume);

  SceneRendererSettings settings_;
  FramePainter painter_;
  std::unique_ptr<Font> ownFont_;  // the font read from the settings' path, when not given one
  Font* font_ = nullptr;
  unsigned atlas_ = 0;
  MeshCache meshes_;
  uint64_t uploadedGeometry_ = ~uint64_t{0};  // the meshes' geometry changes last uploaded ahead
  UIPainter ui_;
  EffectPainter effects_;
  DrawList list_;
  std::vector<const CullingGrid::Piece*> near_;  // this frame: what lies in or next to the view
  std::vector<const SceneObject*> animated_;     // this frame: the objects animators move
  std::vector<const SceneObject*> casters_;      // this frame: who gets a blob shadow
  struct Blended {
    float distance = 0;  // from the eye
    size_t order = 0;    // among this frame's see-through meshes
    MeshItem item;
  };
  std::vector<Blended> seeThrough_;  // this frame: the see-through meshes, farthest first
};

}  // namespace lv
