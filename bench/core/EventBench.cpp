// Raising an event with 1, 8 and 64 handlers, beside a plain loop over std::function and
// beside Boost.Signals2. Counters: ns per handler for each, and the ratios
// event/plain (goal: at most 2) and signals2/event (goal: at least 5), and the heap
// allocations per raise (goal: 0).
#include <benchmark/benchmark.h>

#include <boost/signals2.hpp>
#include <functional>
#include <memory>
#include <vector>

#include "bench/core/AllocationCount.h"
#include "bench/core/Baseline.h"
#include "engine/core/Event.h"

namespace lv {
namespace {

struct Counter {
  int hits = 0;
  void Hit() { benchmark::DoNotOptimize(++hits); }
};

void BM_EventRaise(benchmark::State& state) {
  const int handlers = static_cast<int>(state.range(0));
  std::vector<Counter> counters(static_cast<size_t>(handlers));

  Event<> event;
  std::vector<std::function<void()>> plain;
  boost::signals2::signal<void()> signal;
  for (Counter& c : counters) {
    event.Subscribe(&c, &Counter::Hit);
    plain.emplace_back([&c] { c.Hit(); });
    signal.connect([&c] { c.Hit(); });
  }

  for (auto _ : state) event.Raise();

  const long long before = bench::AllocationCount();
  for (int i = 0; i < 1000; ++i) event.Raise();
  state.counters["allocations_per_raise"] = static_cast<double>(bench::AllocationCount() - before) / 1000;

  const int calls = 2'000'000 / handlers;
  const double eventNs = bench::NanosecondsPerCall([&] { event.Raise(); }, calls);
  const double plainNs = bench::NanosecondsPerCall([&] {
    for (auto& f : plain) f();
  }, calls);
  const double signalNs = bench::NanosecondsPerCall([&] { signal(); }, calls);
  state.counters["event_ns_per_handler"] = eventNs / handlers;
  state.counters["plain_ns_per_handler"] = plainNs / handlers;
  state.counters["signals2_ns_per_handler"] = signalNs / handlers;
  state.counters["event_vs_plain"] = eventNs / plainNs;
  state.counters["signals2_vs_event"] = signalNs / eventNs;
}
BENCHMARK(BM_EventRaise)->Arg(1)->Arg(8)->Arg(64);

}  // namespace
}  // namespace lv
