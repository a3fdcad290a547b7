#pragma once
// GameSession: one launch of the whole game in this process — content from the
// repository (or a given folder), the real SQLite preference store in a file, the
// autopilot at the controls — ticked at a fixed frame time until it quits.

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/game/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"

namespace lv::e2e {

namespace fs = std::filesystem;

/// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir() {
    static int counter = 0;
    path_ = fs::temp_directory_path() / ("longveil-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

struct SessionResult {
  std::string startError;  ///< what StartGame refused, if it did
  int frames = 0;
  bool quit = false;       ///< the game ended itself (its level count reached)
};

class GameSession {
 public:
  GameOptions options;
  fs::path prefsPath;
  float dt = 1.0f / 60;
  int maxFrames = 60 * 60 * 10;
  /// Called once the game has started, before the first frame (to tune the autopilot...).
  std::function<void(Engine&)> onStart;
  /// Called after every frame; returning false ends the session.
  std::function<bool(Engine&)> onFrame;

  GameSession() {
    options.contentDir = fs::path(LV_SOURCE_DIR) / "content";
    options.autopilot = true;
  }

  SessionResult Run() {
    SessionResult result;
    Engine engine;
    engine.SetPrefs(std::make_unique<PreferenceStore>(prefsPath.string()));
    if (auto error = StartGame(engine, options)) {
      result.startError = *error;
      return result;
    }
    if (onStart) onStart(engine);
    while (result.frames < maxFrames && !engine.IsQuitting()) {
      engine.Tick(dt);
      ++result.frames;
      if (onFrame && !onFrame(engine)) break;
    }
    result.quit = engine.IsQuitting();
    engine.Prefs().Flush();
    return result;
  }
};

/// The lines of a text file.
inline std::vector<std::string> ReadLines(const fs::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace lv::e2e
