// A frame that raises the best score, beside the same frame without the write: the store
// must keep the disk off the frame path. Counters: both frame times, the ratio
// write/plain (goal: at most 1.1), and the cost of one set on its own.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "bench/core/Baseline.h"
#include "engine/core/Engine.h"

namespace lv {
namespace {

namespace fs = std::filesystem;

// A busy game frame's worth of small per-frame jobs.
class Walker : public Component {
 public:
  void OnFrame() override { benchmark::DoNotOptimize(distance += 0.016f); }
  float distance = 0;
};

// Raises the best score every frame when asked, as a run of pick-ups does.
class BestScoreWriter : public Component {
 public:
  void OnFrame() override {
    if (writing) GetEngine().Prefs().SetInt("BestScore", ++best);
  }
  bool writing = false;
  int best = 0;
};

// About what a headless game frame costs (15 to 20 microseconds).
constexpr int kWalkers = 6'000;

void BM_FrameWithBestScoreWrite(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("lv-bench-store-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  {
    Engine engine;
    engine.SetPrefs(std::make_unique<PreferenceStore>((folder / "prefs.db").string()));
    for (int i = 0; i < kWalkers; ++i) engine.CreateObject("Walker").AddComponent<Walker>();
    auto& writer = engine.CreateObject("Score").AddComponent<BestScoreWriter>();
    const float dt = 1.0f / 60;
    for (int i = 0; i < 10; ++i) engine.Tick(dt);

    writer.writing = true;
    for (auto _ : state) engine.Tick(dt);

    constexpr int kFrames = 1'000;
    double withNs = 1e300, withoutNs = 1e300;
    for (int round = 0; round < 9; ++round) {  // alternated, so both see the same machine
      writer.writing = true;
      withNs = std::min(withNs, bench::NanosecondsPerCall([&] { engine.Tick(dt); }, kFrames, 1));
      engine.Prefs().Commit();
      writer.writing = false;
      withoutNs = std::min(withoutNs, bench::NanosecondsPerCall([&] { engine.Tick(dt); }, kFrames, 1));
    }
    PreferenceStore& prefs = engine.Prefs();
    int value = 0;
    const double setNs = bench::NanosecondsPerCall([&] { prefs.SetInt("BestScore", ++value); }, kFrames);
    state.counters["frame_with_write_us"] = withNs / 1000;
    state.counters["frame_without_us"] = withoutNs / 1000;
    state.counters["write_vs_without"] = withNs / withoutNs;
    state.counters["set_us"] = setNs / 1000;
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_FrameWithBestScoreWrite)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
}  // namespace lv
