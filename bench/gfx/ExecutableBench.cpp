// Start-up and memory of the game executable.
//
// Cold start to the first presented frame offscreen (SDL_VIDEODRIVER=offscreen, asked for
// by name, so the game draws as into a window): the game executable against an empty
// SDL2 + GL ES program of this tree, each started as a fresh process and timed to its exit
// after presenting one frame. The ratio counters are the game's wall-clock and CPU time
// over the empty one's.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Timing {
  double wall = -1;  ///< seconds from spawn to exit; -1 when the program failed
  double cpu = 0;    ///< user + system seconds of the child
  double peakMb = 0; ///< the child's peak resident memory
};

Timing Run(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  Timing timing;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return timing;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  timing.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  timing.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) timing.wall = wall;
  return timing;
}

void BM_ColdStartToFirstFrame(benchmark::State& state) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const std::string prefs = "/tmp/lv-bench-startup-" + std::to_string(::getpid()) + ".db";
  Timing game{0, 0}, empty{0, 0};
  for (auto _ : state) {
    const Timing g = Run({LV_GAME_EXECUTABLE, "--max-frames", "1", "--prefs", prefs});
    const Timing e = Run({LV_EMPTY_EXECUTABLE});
    if (g.wall < 0 || e.wall < 0) {
      state.SkipWithError("a program failed to start or exited with an error");
      break;
    }
    game.wall += g.wall;
    game.cpu += g.cpu;
    empty.wall += e.wall;
    empty.cpu += e.cpu;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["game_ms"] = game.wall / n * 1000;
  state.counters["empty_ms"] = empty.wall / n * 1000;
  state.counters["ratio"] = empty.wall > 0 ? game.wall / empty.wall : 0;
  // CPU seconds depend less on what else the machine is doing than wall-clock time.
  state.counters["game_cpu_ms"] = game.cpu / n * 1000;
  state.counters["empty_cpu_ms"] = empty.cpu / n * 1000;
  state.counters["cpu_ratio"] = empty.cpu > 0 ? game.cpu / empty.cpu : 0;
  std::remove(prefs.c_str());
}
BENCHMARK(BM_ColdStartToFirstFrame)->Iterations(10)->Unit(benchmark::kMillisecond);

// Peak resident memory of ten levels played headless and of one level drawn offscreen
// (goals: 64 MB and 128 MB), beside the empty GL program's.
void BM_PeakMemory(benchmark::State& state) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const std::string prefs = "/tmp/lv-bench-memory-" + std::to_string(::getpid()) + ".db";
  Timing headless, windowed, empty;
  for (auto _ : state) {
    std::remove(prefs.c_str());
    headless = Run({LV_GAME_EXECUTABLE, "--headless", "--levels", "10", "--max-frames", "200000", "--prefs", prefs});
    std::remove(prefs.c_str());
    windowed = Run({LV_GAME_EXECUTABLE, "--autopilot", "--levels", "1", "--max-frames", "5000", "--prefs", prefs});
    empty = Run({LV_EMPTY_EXECUTABLE});
    if (headless.wall < 0 || windowed.wall < 0 || empty.wall < 0) {
      state.SkipWithError("a program failed to start or exited with an error");
      break;
    }
  }
  state.counters["headless_10_levels_mb"] = headless.peakMb;
  state.counters["windowed_1_level_mb"] = windowed.peakMb;
  state.counters["empty_gl_mb"] = empty.peakMb;
  state.counters["windowed_over_empty"] = empty.peakMb > 0 ? windowed.peakMb / empty.peakMb : 0;
  std::remove(prefs.c_str());
}
BENCHMARK(BM_PeakMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
