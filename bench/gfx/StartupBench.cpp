// Cold start to the first presented frame offscreen (SDL_VIDEODRIVER=offscreen, asked for
// by name, so the game draws as into a window): the game executable against an empty
// SDL2 + GL ES program of this tree, each started as a fresh process and timed to its exit
// after presenting one frame. The ratio counter is the game's time over the empty one's.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

double RunSeconds(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

void BM_ColdStartToFirstFrame(benchmark::State& state) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const std::string prefs = "/tmp/lv-bench-startup-" + std::to_string(::getpid()) + ".db";
  double game = 0, empty = 0;
  for (auto _ : state) {
    const double g = RunSeconds({LV_GAME_EXECUTABLE, "--max-frames", "1", "--prefs", prefs});
    const double e = RunSeconds({LV_EMPTY_EXECUTABLE});
    if (g < 0 || e < 0) {
      state.SkipWithError("a program failed to start or exited with an error");
      break;
    }
    game += g;
    empty += e;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["game_ms"] = game / n * 1000;
  state.counters["empty_ms"] = empty / n * 1000;
  state.counters["ratio"] = empty > 0 ? game / empty : 0;
  std::remove(prefs.c_str());
}
BENCHMARK(BM_ColdStartToFirstFrame)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
