// Start-up and memory of the game executable.
//
// Cold start offscreen (SDL_VIDEODRIVER=offscreen, asked for by name, so the game draws as
// into a window): the game executable against an empty SDL2 + GL ES program of this tree,
// each started as a fresh process. Both print a line right after their first buffer swap
// (--print-first-frame), so what is timed is what a player waits for: from the spawn to
// the first frame on screen. The time to the process's exit after that frame is reported
// beside it. The ratio counters are the game's figures over the empty program's. The same
// program drawing one flat triangle (one_draw_*) shows, in the same run, what drawing
// anything at all costs where the driver compiles shaders on the CPU: its first draw
// waits for that compile, which a cold shader cache does not spare.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Timing {
  double firstFrame = -1;  ///< seconds from spawn to the first frame presented; -1 when none was
  double wall = -1;        ///< seconds from spawn to exit; -1 when the program failed
  double cpu = 0;          ///< user + system seconds of the child
  double peakMb = 0;       ///< the child's peak resident memory
};

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

/// Runs `args` to its end with `env` added to this process's environment. The child's
/// standard output is read as it comes: the moment its "first frame" line arrives is its
/// first frame on screen.
Timing Run(std::vector<std::string> args, const std::vector<std::string>& env = {}) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStrings(env);
  std::vector<char*> envp;
  for (std::string& e : envStrings) envp.push_back(e.data());
  for (char** e = environ; *e; ++e) envp.push_back(*e);
  envp.push_back(nullptr);

  Timing timing;
  int out[2];
  if (::pipe(out) != 0) return timing;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (spawned != 0) {
    ::close(out[0]);
    return timing;
  }
  std::string line;
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
    if (timing.firstFrame >= 0) continue;
    line.append(buffer, static_cast<size_t>(n));
    if (line.find("first frame\n") != std::string::npos) timing.firstFrame = Seconds(start);
  }
  ::close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const double wall = Seconds(start);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  timing.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  timing.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) timing.wall = wall;
  return timing;
}

struct Totals {
  double firstFrame = 0, wall = 0, cpu = 0;
  void Add(const Timing& t) {
    firstFrame += t.firstFrame;
    wall += t.wall;
    cpu += t.cpu;
  }
};

void Report(benchmark::State& state, const Totals& game, const Totals& empty, const Totals& oneDraw) {
  const double n = static_cast<double>(state.iterations());
  const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
  state.counters["one_draw_ms"] = oneDraw.firstFrame / n * 1000;
  state.counters["one_draw_ratio"] = ratio(oneDraw.firstFrame, empty.firstFrame);
  state.counters["game_ms"] = game.firstFrame / n * 1000;
  state.counters["empty_ms"] = empty.firstFrame / n * 1000;
  state.counters["ratio"] = ratio(game.firstFrame, empty.firstFrame);
  state.counters["game_exit_ms"] = game.wall / n * 1000;
  state.counters["empty_exit_ms"] = empty.wall / n * 1000;
  state.counters["exit_ratio"] = ratio(game.wall, empty.wall);
  // CPU seconds depend less on what else the machine is doing than wall-clock time.
  state.counters["game_cpu_ms"] = game.cpu / n * 1000;
  state.counters["empty_cpu_ms"] = empty.cpu / n * 1000;
  state.counters["cpu_ratio"] = ratio(game.cpu, empty.cpu);
}

bool Failed(benchmark::State& state, std::initializer_list<Timing> runs) {
  if (std::all_of(runs.begin(), runs.end(), [](const Timing& t) { return t.wall >= 0 && t.firstFrame >= 0; }))
    return false;
  state.SkipWithError("a program failed to start, exited with an error or presented no frame");
  return true;
}

// The game's second frame ends the run: its first is the one on screen.
std::vector<std::string> GameToFirstFrame(const std::string& prefs) {
  return {LV_GAME_EXECUTABLE, "--max-frames", "2", "--print-first-frame", "--prefs", prefs};
}

// A launch like any after the first: every cache (the game's, the GL driver's) is warm.
void BM_ColdStartToFirstFrame(benchmark::State& state) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const std::string prefs = "/tmp/lv-bench-startup-" + std::to_string(::getpid()) + ".db";
  Totals game, empty, oneDraw;
  for (auto _ : state) {
    const Timing g = Run(GameToFirstFrame(prefs));
    const Timing e = Run({LV_EMPTY_EXECUTABLE, "--print-first-frame"});
    const Timing d = Run({LV_EMPTY_EXECUTABLE, "--print-first-frame", "--one-draw"});
    if (Failed(state, {g, e, d})) break;
    game.Add(g);
    empty.Add(e);
    oneDraw.Add(d);
  }
  Report(state, game, empty, oneDraw);
  std::remove(prefs.c_str());
}
BENCHMARK(BM_ColdStartToFirstFrame)->Iterations(10)->Unit(benchmark::kMillisecond);

// The first launch after installing: no store, and an empty user cache folder, so the
// game's own cache and the GL driver's shader cache start cold for both programs. With
// argument 1 the driver's shader cache stays warm (a folder of its own, filled by a
// launch before the timed ones), which leaves the game's own first-launch work.
void BM_FirstLaunchToFirstFrame(benchmark::State& state) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("lv-bench-first-" + std::to_string(::getpid()));
  const bool driverCacheWarm = state.range(0) == 1;
  const fs::path driverCache = root / "driver";
  std::vector<std::string> driverEnv;
  if (driverCacheWarm) driverEnv.push_back("MESA_SHADER_CACHE_DIR=" + driverCache.string());
  const auto launch = [&](const fs::path& folder, std::vector<std::string> args) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    std::vector<std::string> env(driverEnv);
    env.push_back("XDG_CACHE_HOME=" + (folder / "cache").string());
    env.push_back("XDG_DATA_HOME=" + (folder / "data").string());
    return Run(std::move(args), env);
  };
  const std::string prefs = (root / "run" / "prefs.db").string();
  const std::vector<std::string> oneDrawArgs{LV_EMPTY_EXECUTABLE, "--print-first-frame", "--one-draw"};
  if (driverCacheWarm) {
    launch(root / "run", GameToFirstFrame(prefs));
    launch(root / "run", oneDrawArgs);
  }
  Totals game, empty, oneDraw;
  for (auto _ : state) {
    const Timing g = launch(root / "run", GameToFirstFrame(prefs));
    const Timing e = launch(root / "run", {LV_EMPTY_EXECUTABLE, "--print-first-frame"});
    const Timing d = launch(root / "run", oneDrawArgs);
    if (Failed(state, {g, e, d})) break;
    game.Add(g);
    empty.Add(e);
    oneDraw.Add(d);
  }
  Report(state, game, empty, oneDraw);
  std::error_code ec;
  fs::remove_all(root, ec);
}
BENCHMARK(BM_FirstLaunchToFirstFrame)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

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
