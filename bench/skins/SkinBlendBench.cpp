// A skin blend followed by 1,000 skin setters in Lerp mode: the CPU time of one frame of
// the blend (the blended skin is made and every setter writes its renderer's material),
// side by side in the same run with writing the same blended colours straight into the
// same materials. Counters: microseconds per frame of each, their ratio, and the share of
// an 8.3 ms (120 Hz) frame the skins take.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/core/Baseline.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/LevelManager.h"
#include "game/skins/SkinSetter.h"
#include "game/skins/SkinsLoader.h"
#include "game/skins/SkinsManager.h"

namespace lv {
namespace {

constexpr int kSetters = 1000;
constexpr double kFrameBudgetNs = 8.3e6;

void BM_SkinBlendFrame(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  Engine engine;
  SkinsContent content = SkinsLoader::Load(std::string(LV_SOURCE_DIR) + "/content/skins/skins.json");
  if (content.skins.size() < 2) {
    state.SkipWithError("the authored skins did not load");
    return;
  }
  SceneObject& managers = engine.CreateObject("Managers");
  managers.AddComponent<LevelManager>();
  SkinsManager& manager = managers.AddComponent<SkinsManager>();
  content.ApplyTo(manager);

  // Each setter colours one of the themed parts of the road, as the level pieces do.
  const std::vector<SkinTag>& colorTags = content.registry->ColorSkinTagsContainer().Tags();
  std::vector<MeshRenderer*> renderers;
  auto material = MakeMaterial();
  {
    Engine::ConstructionScope scope(engine);
    for (int i = 0; i < kSetters; ++i) {
      SceneObject& o = engine.CreateObject("Post");
      renderers.push_back(&o.AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Box), material));
      SkinSetter& setter = o.AddComponent<SkinSetter>();
      setter.SkinSetterModuleRenderer().baseColorType = colorTags[1 + static_cast<size_t>(i) % (colorTags.size() - 1)];
      setter.SkinSetterModuleRenderer().skinChangeType = SkinChangeType::Lerp;
    }
  }
  engine.Tick(1 / 120.0f);  // first frames: the level's skin, every setter subscribed
  manager.SetLerpTime(1e9f);  // a blend that lasts for the whole measurement
  manager.ChangeSkin(content.skins[1]);

  for (auto _ : state) engine.Tick(1 / 120.0f);

  const auto frameNs = [&] { engine.Tick(1 / 120.0f); };
  const Skin& from = *content.skins[0];
  const Skin& to = *content.skins[1];
  float t = 0;
  const auto directNs = [&] {
    t += 1e-6f;
    for (int i = 0; i < kSetters; ++i) {
      const size_t entry = static_cast<size_t>(i) % from.Colors.size();
      renderers[static_cast<size_t>(i)]->GetMaterial().SetColor(
          Material::BaseColorId(), Color::LerpUnclamped(from.Colors[entry].Color, to.Colors[entry].Color, t));
    }
  };
  const double skins = bench::NanosecondsPerCall(frameNs, 200);
  const double direct = bench::NanosecondsPerCall(directNs, 200);
  state.counters["skins_us_per_frame"] = skins / 1e3;
  state.counters["direct_us_per_frame"] = direct / 1e3;
  state.counters["skins_over_direct"] = skins / direct;
  state.counters["share_of_8.3ms_frame"] = skins / kFrameBudgetNs;
}
BENCHMARK(BM_SkinBlendFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lv

BENCHMARK_MAIN();
