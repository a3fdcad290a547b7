// One frame of 10,000 components with a per-frame hook, beside a plain loop calling the
// same hook on the same objects. Counters: the ratio frame/plain (goal: at most 1.2) and
// the heap allocations per frame in the steady state (goal: 0), counted by this
// executable's global operator new.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/core/Baseline.h"
#include "engine/core/Engine.h"

namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

// Out of line, so the compiler never pairs an inlined free with its own operator new.
[[gnu::noinline]] void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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

  const long long before = g_allocations.load();
  constexpr int kFrames = 100;
  for (int i = 0; i < kFrames; ++i) engine.Tick(dt);
  const long long allocations = g_allocations.load() - before;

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
