// The game killed at random moments, many times in a row, on one preference file: no
// completed level and no best score is ever lost, and the file always passes SQLite's
// integrity check. The game prints "level N init ... best B" only after the advance to N
// has been committed, so every such line is a promise the file must keep.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

namespace lv {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Promise {
  int level = 1;
  int best = 0;
};

// What the "init" lines in `text` promise, on top of `promise`.
Promise Promised(const std::string& text, Promise promise) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    int level = 0, score = 0, best = 0;
    if (std::sscanf(line.c_str(), "level %d init score %d best %d", &level, &score, &best) == 3) {
      promise.level = std::max(promise.level, level);
      promise.best = std::max(promise.best, best);
    }
  }
  return promise;
}

// Runs the game headless for `lifetime`, or, with `atAdvance`, until it prints the start
// of a level beyond the one it began at, then kills it with SIGKILL at once. Returns what
// its "init" lines promised (the values stay as they were when none was printed).
Promise RunAndKill(const std::string& prefs, std::chrono::milliseconds lifetime, bool atAdvance, Promise promise) {
  int out[2];
  if (::pipe(out) != 0) return promise;
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::execl(LV_GAME_EXECUTABLE, LV_GAME_EXECUTABLE, "--headless", "--levels", "100000", "--prefs", prefs.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  std::string text;
  char buffer[4096];
  const auto deadline = Clock::now() + lifetime;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd p{out[0], POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
    if (atAdvance && Promised(text, promise).level > promise.level) break;
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  ::close(out[0]);

  return Promised(text, promise);
}

struct Stored {
  bool intact = false;
  int level = 1;
  int best = 0;
};

Stored Inspect(const std::string& path) {
  Stored stored;
  // Killed before the store was first opened: nothing was promised, nothing is torn.
  stored.intact = !fs::exists(path);
  if (stored.intact) return stored;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return stored;
  }
  const auto one = [db](const char* sql) {
    sqlite3_stmt* s = nullptr;
    std::string value;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      value = text ? text : "";
    }
    sqlite3_finalize(s);
    return value;
  };
  stored.intact = one("PRAGMA integrity_check") == "ok";
  const std::string level = one("SELECT value FROM prefs WHERE key = 'Level'");
  const std::string best = one("SELECT value FROM prefs WHERE key = 'BestScore'");
  if (!level.empty()) stored.level = std::stoi(level);
  if (!best.empty()) stored.best = std::stoi(best);
  sqlite3_close(db);
  return stored;
}

TEST(KilledGameTest, NoCompletedLevelOrBestScoreIsLostAndTheStoreIsNeverTorn) {
  const fs::path folder = fs::temp_directory_path() / ("lv-kill-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string prefs = (folder / "prefs.db").string();
  std::mt19937 random(20261225);
  std::uniform_int_distribution<int> lifetime(40, 320);
  Promise promise;
  Stored previous;
  int rounds = 0;
  const auto budget = Clock::now() + std::chrono::seconds(5);
  for (; rounds < 30 && Clock::now() < budget; ++rounds) {
    // Every other run is killed the moment it shows a level advance: the tightest moment.
    const bool atAdvance = rounds % 2 == 1;
    const auto wait = std::chrono::milliseconds(atAdvance ? 2000 : lifetime(random));
    promise = RunAndKill(prefs, wait, atAdvance, promise);
    const Stored stored = Inspect(prefs);
    ASSERT_TRUE(stored.intact) << "round " << rounds;
    EXPECT_GE(stored.level, promise.level) << "round " << rounds << ": a completed level was lost";
    EXPECT_GE(stored.best, promise.best) << "round " << rounds << ": the best score went back";
    EXPECT_GE(stored.level, previous.level) << "round " << rounds;
    EXPECT_GE(stored.best, previous.best) << "round " << rounds;
    previous = stored;
  }
  RecordProperty("rounds", rounds);
  EXPECT_GE(rounds, 6) << "a slow build (the sanitizers) still gets a few kills in";
  EXPECT_GT(previous.level, 2) << "the kills came mid-level and the game still advanced";
  fs::remove_all(folder);
}

}  // namespace
}  // namespace lv
