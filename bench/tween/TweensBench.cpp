// 32,000 float tweens per frame against a plain eased-lerp loop over the same values, and
// the allocations of starting tweens once the pool is warm.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/tween/AllocationCounter.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

namespace lv {
namespace {

constexpr int kTweens = 32000;
constexpr float kFrame = 1.0f / 60;
// Long enough that no tween finishes while a benchmark runs.
constexpr float kDuration = 1e6f;

// What a tween does for one value in one frame, written out by hand: the baseline.
void LerpFrame(std::vector<float>& values, const std::vector<float>& from, const std::vector<float>& to,
               std::vector<float>& elapsed) {
  for (size_t i = 0; i < values.size(); ++i) {
    elapsed[i] += kFrame;
    values[i] = from[i] + (to[i] - from[i]) * EaseValue(kDefaultEase, elapsed[i] / kDuration);
  }
}

struct Field {
  std::vector<float> values = std::vector<float>(kTweens, 0);
  std::vector<float> from = std::vector<float>(kTweens, 0);
  std::vector<float> to = std::vector<float>(kTweens, 0);
  std::vector<float> elapsed = std::vector<float>(kTweens, 0);
  Field() {
    for (int i = 0; i < kTweens; ++i) to[static_cast<size_t>(i)] = static_cast<float>(i);
  }
};

void StartAll(Field& field) {
  for (int i = 0; i < kTweens; ++i) {
    float* target = &field.values[static_cast<size_t>(i)];
    TweenFloat(field.from[static_cast<size_t>(i)], field.to[static_cast<size_t>(i)], kDuration,
               [target](float v) { *target = v; });
  }
}

// The tween stage with 32,000 running float tweens; the plain loop is timed in the same run
// so that the ratio compares like with like.
void BM_FloatTweensPerFrame(benchmark::State& state) {
  Engine engine;
  Field tweened;
  StartAll(tweened);
  Field plain;
  double tweenSeconds = 0, plainSeconds = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    engine.Tick(kFrame);
    auto t1 = std::chrono::steady_clock::now();
    LerpFrame(plain.values, plain.from, plain.to, plain.elapsed);
    auto t2 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(tweened.values.data());
    benchmark::DoNotOptimize(plain.values.data());
    benchmark::ClobberMemory();
    tweenSeconds += std::chrono::duration<double>(t1 - t0).count();
    plainSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["tween_ns"] = tweenSeconds * 1e9 / frames / kTweens;
  state.counters["lerp_ns"] = plainSeconds * 1e9 / frames / kTweens;
  state.counters["ratio"] = plainSeconds > 0 ? tweenSeconds / plainSeconds : 0;
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_FloatTweensPerFrame)->Unit(benchmark::kMicrosecond);

// Starting 32,000 tweens into a warm pool and killing them: the pool must not allocate.
void BM_StartTweensWarmPool(benchmark::State& state) {
  Engine engine;
  Field field;
  std::vector<TweenHandle> handles;
  handles.reserve(kTweens);
  const auto startAndKill = [&] {
    for (int i = 0; i < kTweens; ++i) {
      float* target = &field.values[static_cast<size_t>(i)];
      handles.push_back(TweenFloat(0.0f, 1.0f, kDuration, [target](float v) { *target = v; }));
    }
    engine.Tick(kFrame);
    for (TweenHandle& h : handles) h.Kill();
    handles.clear();
    engine.Tick(kFrame);  // the killed slots return to the pool
  };
  startAndKill();  // warm-up: the pool grows to its working size
  long allocations = 0;
  for (auto _ : state) {
    const long before = AllocationCount();
    startAndKill();
    allocations += AllocationCount() - before;
  }
  state.counters["allocs_per_start"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations()) / kTweens;
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_StartTweensWarmPool)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lv

BENCHMARK_MAIN();
