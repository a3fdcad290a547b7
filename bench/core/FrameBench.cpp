// One frame of 10,000 components with a per-frame hook, beside a plain loop calling the
// same hook on the same objects. Counters: the ratio frame/plain (goal: at most 1.2) and
// the heap allocations per frame in the steady state (goal: 0).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/core/AllocationCount.h"
#include "bench/core/Baseline.h"
#include "engine/core/Engine.h"

namespace lv {
namespace {

// A component with a small per-frame job: it moves a value along.
class Mover : public Component {
 public:
  void OnFrame() override { benchmark::DoNotOptimize(position += 0.016f); }
  float position = 0;
};

constexpr int kComponents = 10'000;

void BM_FrameOfComponents(benchmark::State& state) {
  Engine engine;
  std::vector<Component*> movers;
  movers.reserve(kComponents);
  for (int i = 0; i < kComponents; ++i) {
    movers.push_back(&engine.CreateObject("Mover").AddComponent<Mover>());
  }
  const float dt = 1.0f / 60;
  for (int i = 0; i < 10; ++i) engine.Tick(dt);  // first frames, hook lists settled

  for (auto _ : state) engine.Tick(dt);

  const long long before = bench::AllocationCount();
  constexpr int kFrames = 100;
  for (int i = 0; i < kFrames; ++i) engine.Tick(dt);
  const long long allocations = bench::AllocationCount() - before;

  const double frameNs = bench::NanosecondsPerCall([&] { engine.Tick(dt); }, 200);
  const double plainNs = bench::NanosecondsPerCall([&] {
    for (Component* c : movers) c->OnFrame();
  }, 200);
  state.counters["frame_us"] = frameNs / 1000;
  state.counters["plain_us"] = plainNs / 1000;
  state.counters["frame_vs_plain"] = frameNs / plainNs;
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / kFrames;
}
BENCHMARK(BM_FrameOfComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lv
