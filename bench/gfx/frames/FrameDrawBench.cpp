// Drawing one frame of the game offscreen at the phone's portrait size (540 × 960) through
// the GL ES renderer the machine has (in CI: Mesa's software rasteriser), with smooth
// edges (4 samples a pixel) beside the same frame without. Each iteration ticks the level
// one frame (not timed), then draws it with each renderer in turn and waits for it to
// finish. Counters: median milliseconds a frame of each, the frames a second they allow,
// their ratio, and the samples the multisampled renderer really got (0: the driver has none).
// On a software rasteriser the game draws without multisampling (it would not hold 60 Hz
// there); this benchmark asks for it anyway, to show what it costs.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "content/game/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/gfx/Font.h"
#include "engine/gfx/FontMetrics.h"
#include "engine/gfx/RenderWindow.h"
#include "engine/gfx/SceneRenderer.h"
#include "engine/input/Input.h"
#include "engine/ui/UIGroup.h"

namespace lv {
namespace {

constexpr int kWidth = 540, kHeight = 960;

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

double DrawMilliseconds(SceneRenderer& renderer, Engine& engine) {
  const auto start = std::chrono::steady_clock::now();
  renderer.Render(engine, kWidth, kHeight);
  glFinish();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_DrawGameFrameWithAndWithoutMultisampling(benchmark::State& state) {
  RenderWindow window;
  WindowSettings settings;
  settings.offscreen = true;
  if (!window.Open(settings)) {
    state.SkipWithError(window.Error().c_str());
    return;
  }
  Font font;
  font.Load(LV_SOURCE_DIR "/assets/fonts/DejaVuSans.ttf");
  FontMetrics metrics(font);
  LogCapture quiet;  // the game's own level log is not the benchmark's output
  Engine engine;
  engine.SetPrefs(std::make_unique<PreferenceStore>());
  engine.Prefs().SetInt("Level", 5);  // obstacles, a hole and a long row of pick-ups
  Input::Of(engine).SetScreen(kWidth, kHeight, Input::kFallbackDpi);
  TextMetrics::Of(engine).Install(&metrics);
  GameOptions options;
  options.contentDir = LV_SOURCE_DIR "/content";
  options.autopilot = true;
  if (auto error = StartGame(engine, options)) {
    state.SkipWithError(error->c_str());
    return;
  }
  // Into the run: the bride under way, her veil growing, pop-ups and sparks flying.
  for (int i = 0; i < 240; ++i) engine.Tick(1.0f / 60);

  SceneRendererSettings smooth, plain;
  smooth.msaaSamples = 4;
  smooth.msaaInSoftware = true;  // measured where CI draws, in software
  plain.msaaSamples = 0;
  SceneRenderer multisampled(smooth, font), direct(plain, font);
  std::vector<double> withMs, withoutMs;
  for (auto _ : state) {
    engine.Tick(1.0f / 60);
    withMs.push_back(DrawMilliseconds(multisampled, engine));
    withoutMs.push_back(DrawMilliseconds(direct, engine));
  }
  const double with = Median(withMs), without = Median(withoutMs);
  state.counters["msaa_ms"] = with;
  state.counters["plain_ms"] = without;
  state.counters["msaa_fps"] = with > 0 ? 1000 / with : 0;
  state.counters["plain_fps"] = without > 0 ? 1000 / without : 0;
  state.counters["ratio"] = without > 0 ? with / without : 0;
  state.counters["samples"] = multisampled.Samples();
}
BENCHMARK(BM_DrawGameFrameWithAndWithoutMultisampling)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lv

BENCHMARK_MAIN();
