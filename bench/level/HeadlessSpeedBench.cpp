// How much faster than real time headless play runs on one core: ten levels played by the
// autopilot at a 60 Hz fixed step, game seconds over the CPU seconds of the playing thread.
// Real time is the baseline (a ratio of 1). Counters: game and CPU seconds, the ratio
// (goal: at least 1000) and the levels completed.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/level/GamePlay.h"

namespace lv {
namespace {

void BM_HeadlessTenLevels(benchmark::State& state) {
  bench::PlayRecord record;
  for (auto _ : state) {
    bench::GamePlay game(std::filesystem::path(LV_SOURCE_DIR) / "content", 10);
    if (!game.Ready()) {
      state.SkipWithError("the game did not start");
      return;
    }
    record = game.Play(200000);
  }
  state.counters["game_s"] = record.gameSeconds;
  state.counters["cpu_s"] = record.cpuSeconds;
  state.counters["times_real_time"] = record.gameSeconds / record.cpuSeconds;
  state.counters["levels"] = record.levelsCompleted;
}
BENCHMARK(BM_HeadlessTenLevels)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace lv

BENCHMARK_MAIN();
