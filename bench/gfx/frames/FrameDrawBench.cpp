// Drawing one frame of the game offscreen at the phone's portrait size (540 × 960) through
// the GL ES renderer the machine has (in CI: Mesa's software rasteriser), with smooth
// edges (4 samples a pixel) beside the same frame without. Each iteration ticks the level
// one frame (not timed), then draws it with each renderer in turn and waits for it to
// finish. Counters: median milliseconds a frame of each, the frames a second they allow,
// their ratio, and the samples the multisampled renderer really got (0: the driver has none).
// On a software rasteriser the game draws without multisampling (it would not hold 60 Hz
// there); this benchmark asks for it anyway, to show what it costs.
//
// BM_DrawnSteadyFrameAllocations counts the heap allocations of a drawn frame on the
// frame's thread: the game's tick, the renderer's collect pass (scene, UI, text) and its
// paint. The counter is the C++ `operator new`, plus what Bullet's block pool takes from
// the heap for Bullet (Bullet allocates through a hook of its own, not `operator new`);
// Mesa's GL driver is C and allocates with malloc, so what it does inside the draw calls
// is not in these figures. Goal: 0. Beside it, the blocks Bullet asked the pool for (served
// from its stock when warm). It runs on level 5 and on level 11, whose road forks (the
// followers choose their way at each junction) and whose obstacles cut the veil.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/core/AllocationCount.h"
#include "content/game/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/gfx/Font.h"
#include "engine/gfx/FontMetrics.h"
#include "engine/gfx/RenderWindow.h"
#include "engine/gfx/SceneRenderer.h"
#include "engine/input/Input.h"
#include "engine/physics/BulletBlockPool.h"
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

/// The game started offscreen on level 5 (obstacles, a hole and a long row of pick-ups),
/// or another, and played 240 frames in: the bride under way, her veil growing, pop-ups and
/// sparks flying.
struct DrawnGame {
  RenderWindow window;
  Font font;
  std::unique_ptr<FontMetrics> metrics;
  LogCapture quiet;  // the game's own level log is not the benchmark's output
  Engine engine;

  /// Empty when started; otherwise what went wrong.
  std::string Start(int level = 5) {
    WindowSettings settings;
    settings.offscreen = true;
    if (!window.Open(settings)) return window.Error();
    font.Load(LV_SOURCE_DIR "/assets/fonts/DejaVuSans.ttf");
    metrics = std::make_unique<FontMetrics>(font);
    engine.SetPrefs(std::make_unique<PreferenceStore>());
    engine.Prefs().SetInt("Level", level);
    Input::Of(engine).SetScreen(kWidth, kHeight, Input::kFallbackDpi);
    TextMetrics::Of(engine).Install(metrics.get());
    GameOptions options;
    options.contentDir = LV_SOURCE_DIR "/content";
    options.autopilot = true;
    if (auto error = StartGame(engine, options)) return *error;
    for (int i = 0; i < 240; ++i) engine.Tick(1.0f / 60);
    return {};
  }
};

void BM_DrawGameFrameWithAndWithoutMultisampling(benchmark::State& state) {
  DrawnGame game;
  if (const std::string error = game.Start(); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  Engine& engine = game.engine;
  Font& font = game.font;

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

void BM_DrawnSteadyFrameAllocations(benchmark::State& state) {
  DrawnGame game;
  if (const std::string error = game.Start(static_cast<int>(state.range(0))); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  SceneRenderer renderer(SceneRendererSettings{}, game.font);
  renderer.Render(game.engine, kWidth, kHeight);  // the first frame uploads meshes and the atlas
  glFinish();
  long long tick = 0, collect = 0, paint = 0, bullet = 0, blocks = 0, most = 0, frames = 0;
  for (auto _ : state) {
    const long long start = bench::ThreadAllocationCount();
    const long long bulletStart = BulletBlockPool::HeapAllocations(), blocksStart = BulletBlockPool::Requests();
    game.engine.Tick(1.0f / 60);
    const long long bulletMade = BulletBlockPool::HeapAllocations() - bulletStart;
    blocks += BulletBlockPool::Requests() - blocksStart;
    const long long ticked = bench::ThreadAllocationCount();
    renderer.Collect(game.engine, kWidth, kHeight);
    const long long collected = bench::ThreadAllocationCount();
    renderer.Paint(kWidth, kHeight);
    glFinish();
    const long long painted = bench::ThreadAllocationCount();
    tick += ticked - start;
    collect += collected - ticked;
    paint += painted - collected;
    bullet += bulletMade;
    most = std::max(most, painted - start + bulletMade);
    ++frames;
  }
  const double n = frames > 0 ? static_cast<double>(frames) : 1;
  state.counters["tick_allocs_per_frame"] = static_cast<double>(tick) / n;
  state.counters["bullet_heap_allocs_per_frame"] = static_cast<double>(bullet) / n;
  state.counters["bullet_blocks_per_frame"] = static_cast<double>(blocks) / n;
  state.counters["collect_allocs_per_frame"] = static_cast<double>(collect) / n;
  state.counters["paint_allocs_per_frame"] = static_cast<double>(paint) / n;
  state.counters["drawn_allocs_per_frame"] = static_cast<double>(tick + collect + paint + bullet) / n;
  state.counters["most_allocs_in_a_frame"] = static_cast<double>(most);
  state.counters["allocs_goal"] = 0;
}
BENCHMARK(BM_DrawnSteadyFrameAllocations)->Arg(5)->Arg(11)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lv

BENCHMARK_MAIN();
