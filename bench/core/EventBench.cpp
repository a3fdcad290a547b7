// Raising an event with 1, 8 and 64 handlers, beside a plain loop over std::function and
// beside Boost.Signals2; the handlers belong to plain objects (held by Subscriptions) or to
// engine objects (whose liveness every raise checks). Counters: ns per handler for each,
// and the ratios event/plain (goal: at most 2) and signals2/event (goal: at least 5), and
// the heap allocations per raise (goal: 0).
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
struct ObjectCounter : Object {
  int hits = 0;
  void Hit() { benchmark::DoNotOptimize(++hits); }
};

// The owner of the benchmarked events.
struct Source {
  Event<Source> event;
  void Raise() { event.Raise(); }
};

template <class C>
void BM_EventRaise(benchmark::State& state) {
  const int handlers = static_cast<int>(state.range(0));
  std::vector<C> counters(static_cast<size_t>(handlers));

  Source source;
  std::vector<Subscription> subscriptions;
  std::vector<std::function<void()>> plain;
  boost::signals2::signal<void()> signal;
  for (C& c : counters) {
    if constexpr (EngineObject<C>) {
      source.event.Subscribe(&c, &C::Hit);
    } else {
      subscriptions.push_back(source.event.Subscribe(&c, &C::Hit));
    }
    plain.emplace_back([&c] { c.Hit(); });
    signal.connect([&c] { c.Hit(); });
  }

  for (auto _ : state) source.Raise();

  const long long before = bench::AllocationCount();
  for (int i = 0; i < 1000; ++i) source.Raise();
  state.counters["allocations_per_raise"] = static_cast<double>(bench::AllocationCount() - before) / 1000;

  const int calls = 2'000'000 / handlers;
  const double eventNs = bench::NanosecondsPerCall([&] { source.Raise(); }, calls);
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
BENCHMARK(BM_EventRaise<Counter>)->Name("BM_EventRaise")->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_EventRaise<ObjectCounter>)->Name("BM_EventRaiseEngineObjects")->Arg(1)->Arg(8)->Arg(64);

}  // namespace
}  // namespace lv
