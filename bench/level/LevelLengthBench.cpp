// What a level's length costs a frame: level 10 laid end to end 1, 4 and 10 times, played
// by the autopilot, each frame of the same stretch at its start timed, headless and drawn
// offscreen. The 1x level is the baseline in the same run. Counters: the median frame of
// each in microseconds and the 4x and 10x medians over the 1x one (goal: 10x at most 1.2).
#include <benchmark/benchmark.h>

#include "bench/level/GamePlay.h"

namespace lv {
namespace {

// Ten seconds of play: well inside the shortest of the three levels.
constexpr int kFrames = 600;

double MedianFrame(int times, bool drawn) {
  bench::GamePlay game(bench::RepeatedLevelContent("level10", times), 1, drawn);
  if (!game.Ready()) return -1;
  bench::PlayRecord record = game.PlayFirstLevel(kFrames);
  if (static_cast<int>(record.playingFrameMicros.size()) < kFrames) return -1;
  return bench::Quantile(record.playingFrameMicros, 0.5);
}

void FrameByLevelLength(benchmark::State& state, bool drawn) {
  double one = 0, four = 0, ten = 0;
  for (auto _ : state) {
    one = MedianFrame(1, drawn);
    four = MedianFrame(4, drawn);
    ten = MedianFrame(10, drawn);
  }
  if (one <= 0 || four <= 0 || ten <= 0) {
    state.SkipWithError("a level did not start or ended before the measured stretch");
    return;
  }
  state.counters["frame_1x_us"] = one;
  state.counters["frame_4x_us"] = four;
  state.counters["frame_10x_us"] = ten;
  state.counters["4x_over_1x"] = four / one;
  state.counters["10x_over_1x"] = ten / one;
}

void BM_FrameByLevelLengthHeadless(benchmark::State& state) { FrameByLevelLength(state, false); }
void BM_FrameByLevelLengthDrawn(benchmark::State& state) { FrameByLevelLength(state, true); }
BENCHMARK(BM_FrameByLevelLengthHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameByLevelLengthDrawn)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lv
