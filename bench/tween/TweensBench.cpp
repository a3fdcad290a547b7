// 32,000 float tweens per frame (stored into their values, through setters, bound to
// components) against a plain eased-lerp loop over the same values, and the allocations of
// starting tweens once the pool is warm.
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

// 32,000 values a frame moves from `from` to `to`, each over its own duration, as tweens
// have: what a tween keeps for one value, laid out as a hand-written loop would.
struct Field {
  std::vector<float> values = std::vector<float>(kTweens, 0);
  std::vector<float> from = std::vector<float>(kTweens, 0);
  std::vector<float> to = std::vector<float>(kTweens, 0);
  std::vector<float> elapsed = std::vector<float>(kTweens, 0);
  std::vector<float> duration = std::vector<float>(kTweens, kDuration);
  Field() {
    for (int i = 0; i < kTweens; ++i) to[static_cast<size_t>(i)] = static_cast<float>(i);
  }
};

// What a tween does for one value in one frame, written out by hand with the same easing
// code the tweens use: the baseline.
void LerpFrame(Field& f) {
  for (size_t i = 0; i < f.values.size(); ++i) {
    f.elapsed[i] += kFrame;
    f.values[i] = f.from[i] + (f.to[i] - f.from[i]) * EaseValueInline(kDefaultEase, f.elapsed[i] / f.duration[i]);
  }
}

// A tween per value of `f`, started as a game starts them; each returns where the tweened
// values are kept. Stored straight into the value...
std::vector<const float*> StartStoring(Field& f) {
  std::vector<const float*> kept;
  for (size_t i = 0; i < f.values.size(); ++i) {
    TweenFloat(f.from[i], f.to[i], f.duration[i], &f.values[i]);
    kept.push_back(&f.values[i]);
  }
  return kept;
}
// ...or handed to a setter (the general path, for values that need a call to change)...
std::vector<const float*> StartWithSetters(Field& f) {
  std::vector<const float*> kept;
  for (size_t i = 0; i < f.values.size(); ++i) {
    float* target = &f.values[i];
    TweenFloat(f.from[i], f.to[i], f.duration[i], [target](float v) { *target = v; });
    kept.push_back(target);
  }
  return kept;
}
// ...or stored into fields of components, 32 to a component, each tween bound to its
// component (so that it dies with it), as the game's components tween their own numbers.
class Gauges : public Component {
 public:
  static constexpr size_t kCount = 32;
  float values[kCount] = {};
};
std::vector<const float*> StartOwned(Field& f) {
  std::vector<const float*> kept;
  Gauges* gauges = nullptr;
  for (size_t i = 0; i < f.values.size(); ++i) {
    if (i % Gauges::kCount == 0) gauges = &Engine::Current().CreateObject().AddComponent<Gauges>();
    float* target = &gauges->values[i % Gauges::kCount];
    TweenFloat(Ref<Object>(gauges), f.from[i], f.to[i], f.duration[i], target);
    kept.push_back(target);
  }
  return kept;
}

// The tween stage with 32,000 running float tweens; the plain loop is timed in the same run
// so that the ratio compares like with like.
void TweensPerFrame(benchmark::State& state, std::vector<const float*> (*start)(Field&)) {
  Engine engine;
  Field tweened;
  const std::vector<const float*> kept = start(tweened);
  Field plain;
  double tweenSeconds = 0, plainSeconds = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    engine.Tick(kFrame);
    auto t1 = std::chrono::steady_clock::now();
    LerpFrame(plain);
    auto t2 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(kept.data());
    benchmark::DoNotOptimize(plain.values.data());
    benchmark::ClobberMemory();
    tweenSeconds += std::chrono::duration<double>(t1 - t0).count();
    plainSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  for (size_t i = 0; i < kept.size(); ++i) {
    if (*kept[i] != plain.values[i]) state.SkipWithError("the tweens and the loop disagree");
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["tween_ns"] = tweenSeconds * 1e9 / frames / kTweens;
  state.counters["lerp_ns"] = plainSeconds * 1e9 / frames / kTweens;
  state.counters["ratio"] = plainSeconds > 0 ? tweenSeconds / plainSeconds : 0;
  state.SetItemsProcessed(state.iterations() * kTweens);
}

void BM_FloatTweensPerFrame(benchmark::State& state) { TweensPerFrame(state, StartStoring); }
BENCHMARK(BM_FloatTweensPerFrame)->Unit(benchmark::kMicrosecond);

void BM_FloatSetterTweensPerFrame(benchmark::State& state) { TweensPerFrame(state, StartWithSetters); }
BENCHMARK(BM_FloatSetterTweensPerFrame)->Unit(benchmark::kMicrosecond);

void BM_OwnedFloatTweensPerFrame(benchmark::State& state) { TweensPerFrame(state, StartOwned); }
BENCHMARK(BM_OwnedFloatTweensPerFrame)->Unit(benchmark::kMicrosecond);

// Starting 32,000 tweens into a warm pool and killing them: the pool must not allocate.
void BM_StartTweensWarmPool(benchmark::State& state) {
  Engine engine;
  Field field;
  std::vector<TweenHandle> handles;
  handles.reserve(kTweens);
  const auto startAndKill = [&] {
    for (int i = 0; i < kTweens; ++i) {
      float* target = &field.values[static_cast<size_t>(i)];
      // Half stored into their value, half through a setter.
      handles.push_back(i % 2 ? TweenFloat(0.0f, 1.0f, kDuration, target)
                              : TweenFloat(0.0f, 1.0f, kDuration, [target](float v) { *target = v; }));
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
