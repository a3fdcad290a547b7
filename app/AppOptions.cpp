/*
 * Turns the command line into checked settings and works out where the game's files lie. Parsing
 * fills plain locals first; each is range-checked or tested against the disk before it reaches the
 * options, and the first fault ends the work with one message. The path helpers supply defaults
 * for what was not named, reading the environment or walking up from the executable. An empty path
 * is their way of saying "not found", and the caller decides what that means.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <unistd.h>

#include "content/game/GameContent.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Quote.h"

namespace lv {

namespace fs = std::filesystem;

namespace {

// Far beyond any real run (a billion frames is half a year at 60 a second) yet small
// enough that frame arithmetic never nears the int64 limit.
constexpr int64_t kMaxFrameCount = 1'000'000'000;
constexpr int kMaxLevelCount = 1'000'000;

}  // namespace

fs::path DefaultPrefsPath() {
  // A variable set to "" counts as unset, as the `*data` test shows; otherwise the result would be
  // the relative path longveil/prefs.db under the current folder.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return fs::path(data) / "longveil" / "prefs.db";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return fs::path(home) / ".local" / "share" / "longveil" / "prefs.db";
  }
  return {};
}

fs::path DefaultCacheDir() {
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache) return fs::path(cache) / "longveil";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache" / "longveil";
  return {};
}

fs::path FindContentDir(const fs::path& executable) {
  std::error_code ec;
  // Made absolute so that a bare or relative program name still has parents to climb. If that
  // fails the path is empty and the loop is skipped.
  fs::path dir = executable.empty() ? fs::path() : fs::absolute(executable, ec).parent_path();
  // An installed game keeps content/ beside the executable; a build tree has it a few
  // folders up, at the repository root.
  for (int up = 0; up < 5 && !dir.empty(); ++up) {
    // For /src/build/app/longveil this tries /src/build/app, /src/build, then /src, and at most
    // two folders more. Asking for content/levels passes over an unrelated folder that is merely
    // called content.
    if (fs::is_directory(dir / "content" / "levels", ec)) return dir / "content";
    // The root is its own parent, so without this the remaining rounds would test it again.
    if (dir == dir.parent_path()) break;
    dir = dir.parent_path();
  }
#ifdef LV_SOURCE_DIR
  if (fs::is_directory(fs::path(LV_SOURCE_DIR) / "content", ec)) return fs::path(LV_SOURCE_DIR) / "content";
#endif
  return {};
}

fs::path NumberedShot(const fs::path& path, int64_t frame) {
  char number[32];
  // Six digits is a minimum width: frame 120 of shot.png gives shot-000120.png, and frame 1000000
  // simply takes seven. Zero padding keeps a series in frame order when sorted by name, up to
  // 999999. The longest int64 fits the buffer.
  std::snprintf(number, sizeof number, "-%06lld", static_cast<long long>(frame));
  fs::path out = path;
  out.replace_filename(path.stem().string() + number + path.extension().string());
  return out;
}

ParseOutcome ParseOptions(const std::vector<std::string>& args, const fs::path& executable) {
  AppOptions o;
  std::string prefs, content, screenshot, analytics;
  // Seed and level are read as 64-bit values so that one too large for its final type is still
  // seen whole by the range checks below, not wrapped by a cast.
  int64_t seed = -1;
  int64_t level = 0;
  bool namedScene = false, namedLevel = false, namedSeed = false;
  ParseOutcome out;
  // Leaves `out.options` unset, which is how the caller knows not to run.
  const auto fail = [&](const std::string& text) {
    out.exitCode = 2;
    out.message = "longveil: " + text;
    return out;
  };
  // Given nothing, every option keeps its default: the parser, much code for a page to
  // compile before its first picture, is then not built at all.
  if (args.size() > 1) {
    CLI::App app{"Long Veil: a bride runs a winding road; drag sideways to steer her.", "longveil"};
    app.add_flag("--headless", o.headless, "Play without a window, with a fixed time step and the autopilot");
    app.add_option("--dt", o.dt, "Seconds per frame in headless mode (default 1/60)");
    app.add_option("--max-frames", o.maxFrames, "Stop after this many frames (0: no limit)");
    app.add_option("--prefs", prefs, "Preference store file (default under the user's data folder)");
    app.add_option("--content", content, "Content folder (default: the game's content/)");
    app.add_option("--seed", seed, "Seed of the shared random generator (0 to 4294967295)");
    app.add_option("--screenshot", screenshot, "Write a PNG of the last frame drawn to this file");
    app.add_option("--screenshot-every", o.screenshotEvery, "Also write a numbered PNG every N frames");
    app.add_flag("--dev", o.dev, "Development build: show the debug buttons");
    app.add_flag("--autopilot", o.autopilot, "Steer with synthetic touches (always on when headless)");
    app.add_option("--levels", o.levels, "Quit after this many completed levels (0: never; headless without --max-frames: 10)");
    app.add_option("--level", level, "Start at this level number and go on from there (1 or more)");
    app.add_option("--analytics", analytics, "Append level events as JSON lines to this file");
    app.add_flag("--mute", o.mute, "Play without sound or music");
    app.add_flag("--print-first-frame", o.printFirstFrame,
                 "Print \"first frame\" on the standard output once the first frame is on screen (start-up timing)");
    app.add_option("--scene", o.scene, "Start a named scene instead of the game (\"sample\": the cube level)");
    // CLI11 takes a vector of arguments in reverse order, without the program name. {longveil,
    // --level, 3} becomes {3, --level}: `rend() - 1` stops short of args[0].
    std::vector<std::string> reversed(args.rbegin(), args.rend() - 1);
    try {
      app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
      // Help arrives as an exception derived from ParseError, so its handler must come first; the
      // exit code stays 0.
      out.message = app.help();
      return out;
    } catch (const CLI::ParseError& e) {
      // The parser's message repeats the argument as typed: escape what a terminal would act on.
      out.exitCode = 2;
      out.message = "longveil: " + Printable(e.what()) + " (see --help)";
      return out;
    }
    // An option given as "" would otherwise read as 0 or as "not given".
    for (const CLI::Option* option : app.get_options()) {
      for (const std::string& value : option->results()) {
        // A type size of 0 marks a flag, which takes no value and so cannot lack one.
        if (value.empty() && option->get_type_size() != 0)
          return fail(option->get_name() + " needs a value, not \"\"");
      }
    }
    // Counts tell a typed value from an untouched default: a typed --level 0 is refused, while
    // leaving it out is fine.
    namedScene = app.count("--scene") > 0;
    namedLevel = app.count("--level") > 0;
    namedSeed = app.count("--seed") > 0;
  }
  // Written as `!(dt > 0)` because every comparison with NaN is false, so NaN is caught here too.
  if (!(o.dt > 0) || !std::isfinite(o.dt) || o.dt > 1) return fail("--dt must be a number of seconds above 0 and at most 1");
  if (o.maxFrames < 0 || o.maxFrames > kMaxFrameCount)
    return fail("--max-frames must lie within 0.." + std::to_string(kMaxFrameCount));
  if (o.screenshotEvery < 0 || o.screenshotEvery > kMaxFrameCount)
    return fail("--screenshot-every must lie within 0.." + std::to_string(kMaxFrameCount));
  if (o.screenshotEvery > 0 && screenshot.empty()) return fail("--screenshot-every needs --screenshot FILE to name the series");
  if (o.levels < 0 || o.levels > kMaxLevelCount) return fail("--levels must lie within 0.." + std::to_string(kMaxLevelCount));
  if (namedScene && o.scene != kSampleSceneOption)
    return fail("--scene " + Quoted(o.scene) + " is not a scene (the one to ask for is \"" + kSampleSceneOption + "\")");
  if (namedLevel) {
    // Checked before the cast, which would otherwise narrow 4294967297 to 1.
    if (level < 1 || level > std::numeric_limits<int>::max()) return fail("--level must be a level number from 1 to 2147483647");
    o.level = static_cast<int>(level);
  }
  if (namedSeed) {
    if (seed < 0 || seed > 0xFFFFFFFFll) return fail("--seed must be between 0 and 4294967295");
    o.seed = static_cast<uint32_t>(seed);
  }
  // The calls given `ec` report failure through it instead of throwing, so a path that cannot be
  // examined reads as not being there.
  std::error_code ec;
  if (!screenshot.empty()) {
    o.screenshot = screenshot;
    // A bare shot.png has an empty parent path; made absolute, its folder is the current one.
    const fs::path folder = fs::absolute(o.screenshot, ec).parent_path();
    if (!fs::is_directory(folder, ec)) return fail("--screenshot: folder " + Quoted(folder.string()) + " does not exist");
    if (fs::is_directory(o.screenshot, ec)) return fail("--screenshot: " + Quoted(screenshot) + " is a folder, not a file");
    // A file that does not exist yet passes, and an existing regular one is accepted for
    // overwriting; devices and pipes are refused.
    if (fs::exists(o.screenshot, ec) && !fs::is_regular_file(o.screenshot, ec))
      return fail("--screenshot: " + Quoted(screenshot) + " is not a regular file");
    // Found now, not after a whole run that produced nothing.
    if (::access(folder.c_str(), W_OK) != 0)
      return fail("--screenshot: folder " + Quoted(folder.string()) + " cannot be written to");
  }
  if (content.empty()) {
    o.content = FindContentDir(executable);
    if (o.content.empty()) return fail("no content folder found beside the executable; give one with --content DIR");
  } else {
    o.content = content;
    if (!fs::is_directory(o.content, ec)) return fail("--content: " + Quoted(content) + " is not a folder");
  }
  o.prefs = prefs.empty() ? DefaultPrefsPath() : fs::path(prefs);
  // Only a path the user named is tested here; the default goes on as it is, even when empty.
  if (!prefs.empty()) {
    if (auto refused = PreferenceStore::RefusalOf(prefs)) return fail("--prefs: " + *refused);
  }
  if (!analytics.empty()) {
    // The file is replaced by a complete one at the end: a device or a folder in its place
    // must not be.
    const fs::file_status status = fs::status(analytics, ec);
    // A missing file has a status too, "not found", so a new name is accepted.
    if (fs::exists(status) && !fs::is_regular_file(status))
      return fail("--analytics: " + Quoted(analytics) + " is not a regular file");
    o.analytics = fs::path(analytics);
  }
  // Reached only when every check has passed; no other path sets the options.
  out.options = o;
  return out;
}

}  // namespace lv
