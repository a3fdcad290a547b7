#pragma once
// SampleScene: the sample cube level, a minimal level that shows the framework without
// the bride game: a cube that moves ahead while a finger is down, three trigger planes
// across its way (the last one ends the level as won), a sample panel that opens on touch,
// and the managers, camera and UI such a level needs.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lv {

class Engine;
class Scene;
class SceneObject;
class CubeBumpLevelBehaviour;
class ShakyPlaneBehaviour;
class ExampleChildPanel;
class GameSettingsExample;

inline constexpr const char* kSampleSceneName = "Sample";
/// The sample record under the content folder.
inline constexpr const char* kSampleSettingsFile = "sample/sample_settings.json";

/// What the builder made, for whoever drives or checks the level.
struct SampleLevel {
  CubeBumpLevelBehaviour* driver = nullptr;
  SceneObject* cube = nullptr;
  SceneObject* finish = nullptr;
  std::vector<ShakyPlaneBehaviour*> planes;  ///< along the way; the last one is the finish plane
  ExampleChildPanel* panel = nullptr;
};

/// Reads a GameSettingsExample ({"Speed": [x, y, z]}); null and an error naming the file
/// and the field when it cannot be used.
std::shared_ptr<GameSettingsExample> LoadSampleSettings(const std::filesystem::path& file, std::string& error);

/// Builds the level into `scene` (inside a construction scope, as scene builders run).
/// With `autopilot` a synthetic finger holds the screen until the level ends and then
/// quits, so that the level also plays without anyone at the screen.
SampleLevel BuildSampleScene(Scene& scene, std::shared_ptr<GameSettingsExample> settings, bool autopilot = false);

/// Reads the record under `contentDir`, registers the level as build index 0 and loads it.
/// The level keeps its score in a store of its own, so that playing it never touches the
/// game's saved level and best score. An error (the engine untouched) when the record
/// cannot be read.
std::optional<std::string> StartSampleScene(Engine& engine, const std::filesystem::path& contentDir,
                                            bool autopilot);

}  // namespace lv
