// What a level's length costs a frame: level 10 laid end to end 1, 4 and 10 times, played
// by the autopilot, each frame of the same stretch at its start timed, headless and drawn
// offscreen. The 1x level is the baseline in the same run. A frame is 10-20 us headless, so
// one pass is at the mercy of the machine's load: the three lengths take turns over several
// rounds (the order flipped every round, so a drift in load falls on all of them alike) and
// each figure is the median over rounds. Counters: each length's median frame in
// microseconds, and the 4x and 10x frames over the 1x frame of the same round (goal: 10x at
// most 1.2), medians over rounds, with the lowest and highest round's 10x ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <vector>

#include "bench/level/GamePlay.h"

namespace lv {
namespace {

// Ten seconds of play: well inside the shortest of the three levels.
constexpr int kFrames = 600;
// Nine rounds left the headless median anywhere from 0.85 to 1.4 between runs on a busy
// machine; twenty-one (about five seconds) keep it within a few per cent.
constexpr int kHeadlessRounds = 21;
constexpr int kDrawnRounds = 9;
constexpr std::array<int, 3> kTimes = {1, 4, 10};

double MedianFrame(int times, bool drawn) {
  bench::GamePlay game(bench::RepeatedLevelContent("level10", times), 1, drawn);
  if (!game.Ready()) return -1;
  bench::PlayRecord record = game.PlayFirstLevel(kFrames);
  if (static_cast<int>(record.playingFrameMicros.size()) < kFrames) return -1;
  return bench::Quantile(record.playingFrameMicros, 0.5);
}

void FrameByLevelLength(benchmark::State& state, bool drawn) {
  const int rounds = drawn ? kDrawnRounds : kHeadlessRounds;
  std::array<std::vector<double>, 3> frames;
  std::vector<double> four, ten;
  for (auto _ : state) {
    for (int round = 0; round < rounds; ++round) {
      std::array<double, 3> median{};
      for (size_t k = 0; k < kTimes.size(); ++k) {
        const size_t at = round % 2 == 0 ? k : kTimes.size() - 1 - k;
        median[at] = MedianFrame(kTimes[at], drawn);
        if (median[at] <= 0) {
          state.SkipWithError("a level did not start or ended before the measured stretch");
          return;
        }
      }
      for (size_t k = 0; k < kTimes.size(); ++k) frames[k].push_back(median[k]);
      four.push_back(median[1] / median[0]);
      ten.push_back(median[2] / median[0]);
    }
  }
  const auto lowest = *std::min_element(ten.begin(), ten.end());
  const auto highest = *std::max_element(ten.begin(), ten.end());
  state.counters["frame_1x_us"] = bench::Quantile(frames[0], 0.5);
  state.counters["frame_4x_us"] = bench::Quantile(frames[1], 0.5);
  state.counters["frame_10x_us"] = bench::Quantile(frames[2], 0.5);
  state.counters["4x_over_1x"] = bench::Quantile(four, 0.5);
  state.counters["10x_over_1x"] = bench::Quantile(ten, 0.5);
  state.counters["10x_over_1x_low"] = lowest;
  state.counters["10x_over_1x_high"] = highest;
}

void BM_FrameByLevelLengthHeadless(benchmark::State& state) { FrameByLevelLength(state, false); }
void BM_FrameByLevelLengthDrawn(benchmark::State& state) { FrameByLevelLength(state, true); }
BENCHMARK(BM_FrameByLevelLengthHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameByLevelLengthDrawn)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lv
