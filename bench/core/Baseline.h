#pragma once
// Side-by-side timing for ratio counters: the best of a few timed runs of a callable, in
// nanoseconds per call, measured the same way for a subject and its baseline.

#include <algorithm>
#include <chrono>

namespace lv::bench {

template <class F>
double NanosecondsPerCall(F&& f, int calls, int runs = 5) {
  double best = 1e300;
  for (int r = 0; r < runs; ++r) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) f();
    const auto end = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::nano>(end - start).count() / calls);
  }
  return best;
}

}  // namespace lv::bench
