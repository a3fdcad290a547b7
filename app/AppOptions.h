#pragma once
// AppOptions: the game executable's command line, parsed and checked. Every fault gives
// one line naming the option and what was wrong, and exit code 2.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lv {

struct AppOptions {
  bool headless = false;               ///< no window, fixed time step, autopilot
  float dt = 1.0f / 60.0f;             ///< = 1/60, seconds per frame in headless mode
  int64_t maxFrames = 0;               ///< stop after this many frames; 0 = no limit
  std::filesystem::path prefs;         ///< preference store file
  std::filesystem::path content;       ///< content folder
  std::optional<uint32_t> seed;        ///< seed of the shared random generator
  std::filesystem::path screenshot;    ///< PNG of the last frame drawn; empty = none
  int64_t screenshotEvery = 0;         ///< also a numbered PNG every N frames; 0 = none
  bool dev = false;                    ///< development build (debug buttons)
  bool autopilot = false;              ///< synthetic touches steer (on by itself headless)
  int levels = 0;                      ///< quit after this many completed levels; 0 = never
  std::optional<int> level;            ///< start at this level number (kept as the level reached)
  std::optional<std::filesystem::path> analytics;  ///< JSON lines of level events
  std::string scene;                   ///< "" the game, or a named sample scene
  bool mute = false;                   ///< no sound and no music, whatever the settings say
  bool printFirstFrame = false;        ///< print "first frame" once the first frame is on screen
};

struct ParseOutcome {
  std::optional<AppOptions> options;  ///< set when the program should run
  int exitCode = 0;                   ///< when not running: 0 after --help, 2 on a fault
  std::string message;                ///< help text or the one-line fault
};

/// Parses `args` (args[0] is the program). `executable` is where the program lives, used
/// to find the default content folder.
ParseOutcome ParseOptions(const std::vector<std::string>& args, const std::filesystem::path& executable);

/// The preference file used when none is given: $XDG_DATA_HOME/longveil/prefs.db, else
/// ~/.local/share/longveil/prefs.db; empty when neither variable is set.
std::filesystem::path DefaultPrefsPath();
/// Where baked data that can be remade is kept: $XDG_CACHE_HOME/longveil, else
/// ~/.cache/longveil; empty when neither variable is set.
std::filesystem::path DefaultCacheDir();
/// The content folder next to the executable or in one of its parent folders, else the
/// source tree's; empty when none exists.
std::filesystem::path FindContentDir(const std::filesystem::path& executable);
/// `path` with `-<frame>` (six digits) before its extension: the name of a series shot.
std::filesystem::path NumberedShot(const std::filesystem::path& path, int64_t frame);

}  // namespace lv
