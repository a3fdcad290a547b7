// What a generated level costs to choose and plan by its number: the template it gets and
// its plan (pieces, hazards, spacing, speed) for level 60, where the difficulty curve
// reaches its cap and levels stop growing, and for the highest level number, side by side in
// the same run. Counter `ratio` is the highest level's time over level 60's: it stays near
// 1, since nothing is filled in for the levels before the one asked for.
#include <benchmark/benchmark.h>

#include <chrono>
#include <limits>

#include "content/generation/GeneratedLevels.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/generation/LevelProvider.h"

namespace lv {
namespace {

using Clock = std::chrono::steady_clock;

void BM_ChooseAndPlanByLevelNumber(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  Engine engine;
  std::string error;
  auto data = LoadGeneratedLevels(std::string(LV_SOURCE_DIR) + "/content/generation/pieces.json", error);
  if (!data) {
    state.SkipWithError(error.c_str());
    return;
  }
  SceneObject& object = engine.CreateObject("Generated Levels");
  AddLevelGeneration(object, BuildGeneratedLevelTemplates(*data));
  LevelProvider& provider = *object.GetComponent<LevelProvider>();

  constexpr int kLow = 60, kHigh = std::numeric_limits<int>::max();
  double lowSeconds = 0, highSeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(provider.Provide(kLow));
    benchmark::DoNotOptimize(PlanLevel(*data, kLow));
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(provider.Provide(kHigh));
    benchmark::DoNotOptimize(PlanLevel(*data, kHigh));
    const auto t2 = Clock::now();
    lowSeconds += std::chrono::duration<double>(t1 - t0).count();
    highSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["level60_us"] = lowSeconds / n * 1e6;
  state.counters["levelMax_us"] = highSeconds / n * 1e6;
  state.counters["ratio"] = highSeconds / lowSeconds;
}
BENCHMARK(BM_ChooseAndPlanByLevelNumber)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lv
