// The core benchmarks: events and the frame loop, each beside its plain baseline.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
