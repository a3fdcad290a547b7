#pragma once
// The game as the executable meets it: registers the preloader, main and level scenes
// described under a content folder, and offers the autopilot that plays through the
// engine's injectable input.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace lv {

class Engine;

// What the executable passes on from its command line.
struct GameOptions {
  std::filesystem::path contentDir;        // folder with settings/, levels/, skins/ ...
  std::optional<std::filesystem::path> analyticsPath;  // JSON lines of level events
  std::string scene;                       // "" for the game, "sample" for the cube level
  bool autopilot = false;                  // synthetic touches steer the bride
  int levels = 0;                          // quit after this many completed levels (0: never)
  bool printLevelEvents = false;           // one line per level event on stdout
  std::filesystem::path soundsDir;         // the sounds; empty: assets/sounds beside contentDir
};

// The scene a run may start in instead of the game ("sample": the cube level).
inline constexpr const char* kSampleSceneOption = "sample";

// Registers every scene and starts the preloader. Returns an error text naming the
// file and field at fault when the content cannot be used; the engine is then untouched.
std::optional<std::string> StartGame(Engine& engine, const GameOptions& options);

// The same start in two steps, so that the start screen does not wait for the content: a
// game shown on a screen puts the start screen up first and reads and checks the content
// behind it.
// ShowStartScreen starts the preloader, which needs no content, with the main scene
// registered for it to ask for; LoadGame reads the content (the same errors as StartGame)
// before the main scene is built, which is two frames after the preloader's first.
struct StartScreen;
std::shared_ptr<StartScreen> ShowStartScreen(Engine& engine);
std::optional<std::string> LoadGame(Engine& engine, const GameOptions& options, StartScreen& screen);

}  // namespace lv
