#include "engine/gfx/SceneRenderer.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRegistry.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/ViewVolume.h"

namespace lv {

namespace {
Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

bool IsUnlit(const std::string& shader) {
  return shader.starts_with(Material::kUnlitShader) || shader.starts_with("Sprites/") ||
         shader.starts_with(Material::kParticlesShader);
}

FogShape ToFogShape(FogMode mode) {
  switch (mode) {
    case FogMode::Linear: return FogShape::Linear;
    case FogMode::Exponential: return FogShape::Exponential;
    case FogMode::ExponentialSquared: return FogShape::ExponentialSquared;
  }
  return FogShape::Linear;
}

constexpr float kShadowRadius = 0.55f;  // metres, under a character standing on the ground
constexpr float kShadowFadeHeight = 6.0f;
constexpr float kShadowAlpha = 0.35f;
// How far outside the view a character may stand and still cast a shadow into it.
constexpr float kShadowMargin = 1.5f;

// A list kept from frame to frame is given room for twice the most it has held, so the
// busiest moments of a level (the most pop-ups, sparkles and veil at once) fit in the room
// its first frames made, and a frame drawn in play allocates nothing.
template <class T>
void KeepRoom(std::vector<T>& list) {
  if (list.capacity() < 2 * list.size()) list.reserve(4 * list.size());
}
}  // namespace

SceneRenderer::SceneRenderer(SceneRendererSettings settings)
    : settings_(std::move(settings)), painter_(settings_.msaaSamples, settings_.msaaInSoftware) {
  ownFont_ = std::make_unique<Font>();
  if (!settings_.fontPath.empty()) ownFont_->Load(settings_.fontPath);
  font_ = ownFont_.get();
  if (font_->IsLoaded()) {
    atlas_ = font_->UploadTexture();
  } else if (!settings_.fontPath.empty()) {
    Log::Error("renderer: " + font_->Error() + "; text is not drawn");
  }
}

SceneRenderer::SceneRenderer(SceneRendererSettings settings, Font& font)
    : settings_(std::move(settings)), painter_(settings_.msaaSamples, settings_.msaaInSoftware), font_(&font) {
  if (font_->IsLoaded()) atlas_ = font_->UploadTexture();
}

void SceneRenderer::Collect(Engine& engine, int width, int height) {
  const RenderRegistry& registry = engine.Service<RenderRegistry>();
  list_.Clear();
  list_.view = ViewSetup{};
  list_.sky = SkySetup{};
  list_.light = LightSetup{};
  list_.fog = FogSetup{};

  const RenderSettings& settings = engine.Service<RenderSettings>();
  list_.light.ambient = settings.AmbientColor();
  list_.fog.enabled = settings.Fog();
  list_.fog.colour = settings.FogColor();
  list_.fog.shape = ToFogShape(settings.GetFogMode());
  list_.fog.start = settings.FogStartDistance();
  list_.fog.end = settings.FogEndDistance();
  list_.fog.density = settings.FogDensity();
  // A level just built (meshes given new triangles) sends its meshes to the GPU now, rather
  // than each in the frame it first comes into view (a branch of the road ahead, a ramp).
  if (const uint64_t changes = Mesh::GeometryChanges(); changes != uploadedGeometry_) {
    uploadedGeometry_ = changes;
    for (const MeshRenderer* renderer : registry.Meshes()) meshes_.Get(renderer->GetMesh());
    for (const SkinnedMeshRenderer* renderer : registry.SkinnedMeshes()) meshes_.Get(renderer->GetMesh());
  }
  for (const Light* light : registry.Lights()) {
    if (!light->IsActiveAndEnabled() || !light->IsDirectional()) continue;
    list_.light.direction = light->Owner().Forward();
    list_.light.colour = light->GetColor();
    list_.light.intensity = light->Intensity();
    break;
  }

  if (Camera* camera = Camera::Main(engine); camera && width > 0 && height > 0) {
    if (camera->PixelWidth() != width || camera->PixelHeight() != height) camera->SetPixelSize(width, height);
    list_.view.view = camera->ViewMatrix();
    list_.view.projection = camera->ProjectionMatrix();
    list_.view.position = camera->Owner().Position();
    list_.sky.background = camera->BackgroundColor();
    const ViewVolume volume = ViewVolume::Of(*camera, settings_.drawDistance);
    list_.view.drawDistance = volume.range;
    list_.view.fadeFrom = std::max(volume.range - settings_.fadeDistance, 0.0f);
    CullingGrid& grid = engine.Service<RenderRegistry>().Grid();
    // What is near the view: what it shows, and what may cast a shadow into it.
    near_.clear();
    grid.Query(volume, kShadowMargin, near_);
    // Drawing follows the order renderers were enabled in, as where nothing else decides.
    std::sort(near_.begin(), near_.end(), [](const CullingGrid::Piece* a, const CullingGrid::Piece* b) {
      if (a->kind != b->kind) return a->kind < b->kind;
      if (a->order != b->order) return a->order < b->order;
      return a->part < b->part;
    });
    CollectMeshes(volume);
    CollectShadows(engine, grid);
    CollectSprites(engine, *camera);
    CollectEffects(engine, *camera, volume);
  }
  meshes_.Sweep();
  ui_.Paint(engine, font_->IsLoaded() ? font_ : nullptr, list_.overlay);
  KeepRoom(list_.meshes);
  if (seeThrough_.capacity() < list_.meshes.capacity()) seeThrough_.reserve(list_.meshes.capacity());
  KeepRoom(list_.world);
  KeepRoom(list_.overlay);
  KeepRoom(near_);
  KeepRoom(animated_);
  KeepRoom(casters_);
}

void SceneRenderer::CollectMeshes(const ViewVolume& volume) {
  const Renderer* last = nullptr;  // the renderer of the item added last, and its last part
  int lastPart = -1;
  for (const CullingGrid::Piece* piece : near_) {
    if (piece->kind == CullingGrid::Kind::Particles || !volume.Sees(piece->bounds)) continue;
    Renderer& renderer = *piece->renderer;
    const MeshRef& mesh = piece->kind == CullingGrid::Kind::Mesh ? static_cast<MeshRenderer&>(renderer).GetMesh()
                                                                  : static_cast<SkinnedMeshRenderer&>(renderer).GetMesh();
    if (!renderer.IsActiveAndEnabled() || !mesh) continue;
    // Only what reaches into the fade pays for it, pixel by pixel.
    const Vec3 farthest = glm::abs(volume.eye - piece->bounds.center) + piece->bounds.extents;
    const bool fades = glm::length(farthest) > list_.view.fadeFrom;
    const MeshPart* part = piece->part >= 0 ? &mesh->Parts()[piece->part] : nullptr;
    // Parts of one mesh in view one after the other are drawn in one go.
    if (part && &renderer == last && piece->part == lastPart + 1 && !list_.meshes.empty() &&
        list_.meshes.back().fades == fades) {
      list_.meshes.back().indexCount += static_cast<int>(part->indexCount);
      lastPart = piece->part;
      continue;
    }
    const GpuMesh* gpu = meshes_.Get(mesh);
    if (!gpu) continue;
    MeshItem item;
    item.mesh = gpu;
    item.model = renderer.Owner().LocalToWorld();
    item.fades = fades;
    if (const Material* material = renderer.SharedMaterial().get()) {
      item.base = material->MainColor();
      item.emission = material->GetColor(Material::EmissionColorId(), Color::Black());
      item.unlit = IsUnlit(material->Shader());
    }
    if (part) {
      item.firstIndex = static_cast<int>(part->firstIndex);
      item.indexCount = static_cast<int>(part->indexCount);
    }
    list_.meshes.push_back(item);
    last = &renderer;
    lastPart = piece->part;
  }
  // See-through meshes blend in order: the farthest first, so nearer ones cover them.
  // Set apart in a list kept between frames and ordered by (distance, place in the list):
  // the order a stable sort gives, without the buffer one allocates. The list has room for
  // every mesh, so it grows only when the list of meshes did.
  seeThrough_.clear();
  size_t opaque = 0;
  for (const MeshItem& item : list_.meshes) {
    if (item.base.a >= 0.999f) {
      list_.meshes[opaque++] = item;
    } else {
      seeThrough_.push_back({glm::distance(Vec3(item.model[3]), volume.eye), seeThrough_.size(), item});
    }
  }
  std::sort(seeThrough_.begin(), seeThrough_.end(), [](const Blended& a, const Blended& b) {
    return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
  });
  list_.meshes.resize(opaque);
  for (const Blended& blended : seeThrough_) list_.meshes.push_back(blended.item);
}

void SceneRenderer::CollectShadows(Engine& engine, const CullingGrid& grid) {
  // Characters: whatever an animator moves (the bride, the groom), and tagged objects near
  // the view. One shadow per character: a character inside another (a rider) shares the
  // outermost one's.
  animated_.clear();
  for (const Animator* animator : engine.Service<AnimatorRegistry>().Animators()) {
    if (animator->IsActiveAndEnabled()) animated_.push_back(&animator->Owner());
  }
  const auto outermost = [&](const SceneObject& from) {
    const SceneObject* found = nullptr;
    for (const SceneObject* o = &from; o; o = o->Parent()) {
      const bool tagged = std::find(settings_.shadowTags.begin(), settings_.shadowTags.end(), o->Tag()) !=
                          settings_.shadowTags.end();
      if (tagged || std::find(animated_.begin(), animated_.end(), o) != animated_.end()) found = o;
    }
    return found;
  };
  casters_.clear();
  for (const SceneObject* o : animated_) casters_.push_back(outermost(*o));
  const Renderer* last = nullptr;
  for (const CullingGrid::Piece* piece : near_) {
    if (piece->renderer == last) continue;
    last = piece->renderer;
    if (const SceneObject* caster = outermost(piece->renderer->Owner())) casters_.push_back(caster);
  }
  std::sort(casters_.begin(), casters_.end());
  casters_.erase(std::unique(casters_.begin(), casters_.end()), casters_.end());

  for (const SceneObject* caster : casters_) {
    // The ground is the highest top of a drawn box under the feet; none (a hole): no shadow.
    const Vec3 foot = caster->Position();
    float ground = -1e30f;
    grid.ForEachAt(foot, [&](const CullingGrid::Piece& piece) {
      if (piece.kind == CullingGrid::Kind::Mesh && piece.bounds.Max().y <= foot.y + 0.25f) {
        ground = std::max(ground, piece.bounds.Max().y);
      }
    });
    if (ground < -1e29f) continue;
    const float lift = math::Clamp01((foot.y - ground) / kShadowFadeHeight);
    const float radius = kShadowRadius * (1.0f - 0.6f * lift);
    Color colour{0, 0, 0, kShadowAlpha * (1.0f - lift)};
    if (colour.a <= 0.01f) continue;
    const float y = ground + 0.02f;  // just above the surface so depth testing keeps it
    auto corner = [&](float dx, float dz) {
      QuadVertex v = QuadVertex::At({foot.x + dx * radius, y, foot.z + dz * radius}, colour, {dx, dz});
      v.shade = static_cast<float>(QuadShade::SoftDisc);
      v.param = 0.2f;
      return v;
    };
    AddQuad(list_.world, corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1));
  }
}

void SceneRenderer::CollectSprites(Engine& engine, const Camera& camera) {
  const RenderRegistry& registry = engine.Service<RenderRegistry>();
  struct SpriteItem {
    const SpriteRenderer* renderer;
    float distance;
  };
  std::vector<SpriteItem> sprites;
  const Vec3 eye = camera.Owner().Position();
  for (SpriteRenderer* r : registry.Sprites()) {
    if (!r->IsActiveAndEnabled() || !r->GetSprite()) continue;
    sprites.push_back({r, glm::distance(eye, r->Owner().Position())});
  }
  // Lower sorting orders first, then far to near, so blending stacks the right way.
  std::stable_sort(sprites.begin(), sprites.end(), [](const SpriteItem& a, const SpriteItem& b) {
    if (a.renderer->SortingOrder() != b.renderer->SortingOrder())
      return a.renderer->SortingOrder() < b.renderer->SortingOrder();
    return a.distance > b.distance;
  });
  const Vec3 right = camera.Owner().Right(), up = camera.Owner().Up();
  for (const SpriteItem& item : sprites) {
    const SpriteRenderer& r = *item.renderer;
    const SceneObject& o = r.Owner();
    const Material* m = r.SharedMaterial().get();
    const bool gradient = m && m->Shader() == Material::kSpritesGradientShader;
    if (gradient && (&o == &camera.Owner() || o.IsChildOf(camera.Owner()))) {
      // A gradient carried by the camera is its sky: it fills the whole background.
      list_.sky.gradient = true;
      list_.sky.top = Multiply(r.GetColor(), m->GetColor(Material::TopColorId()));
      list_.sky.bottom = Multiply(r.GetColor(), m->GetColor(Material::BottomColorId()));
      continue;
    }
    const Vec3 scale = o.LossyScale();
    const Vec2 half = r.GetSprite()->size * Vec2{std::fabs(scale.x), std::fabs(scale.y)} * 0.5f;
    Color top = r.GetColor(), bottom = r.GetColor();
    if (gradient) {
      top = Multiply(top, m->GetColor(Material::TopColorId()));
      bottom = Multiply(bottom, m->GetColor(Material::BottomColorId()));
    } else if (m) {
      top = bottom = Multiply(top, m->MainColor());
    }
    const Vec3 c = o.Position();
    const Vec3 dx = right * half.x, dy = up * half.y;
    AddQuad(list_.world, QuadVertex::At(c - dx - dy, bottom), QuadVertex::At(c + dx - dy, bottom),
            QuadVertex::At(c + dx + dy, top), QuadVertex::At(c - dx + dy, top));
  }
}

void SceneRenderer::CollectEffects(Engine& engine, const Camera& camera, const ViewVolume& volume) {
  const RenderRegistry& registry = engine.Service<RenderRegistry>();
  const SceneObject& eye = camera.Owner();
  effects_.SetView(eye.Right(), eye.Up(), eye.Position());
  for (const TrailRenderer* trail : registry.Trails()) {
    if (trail->IsActiveAndEnabled()) effects_.AddTrail(*trail, engine.GetTime().GameTime(), list_.world);
  }
  for (const CullingGrid::Piece* piece : near_) {
    if (piece->kind != CullingGrid::Kind::Particles || !volume.Sees(piece->bounds)) continue;
    const auto& system = static_cast<const ParticleSystem&>(*piece->renderer);
    if (system.IsActiveAndEnabled()) effects_.AddParticles(system, list_.world);
  }
}

void SceneRenderer::Paint(int width, int height) { painter_.Paint(list_, width, height, atlas_); }

}  // namespace lv
