/*
 * Loads the settings, the level list, the generated level templates and the skins in that order,
 * and stops at the first failure with `error` filled in; only skin problems are logged instead.
 * The order matters: the check of level durations divides road lengths by the speed from the
 * settings, and the templates are read only when the level list asks for them. Level() then
 * searches the loaded list by scene name.
 */
#include "content/game/GameAssets.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

#include "content/characters/RoadBuilder.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Quote.h"

namespace lv {
namespace {

// Longer than any level a player sits through: a slower run means the speed is wrong.
constexpr float kMaxLevelSeconds = 600;

// The settings' tags must be the ones the road's pieces carry, or the bride runs past a
// finish that does not end the level (or falls into a ramp).
std::optional<std::string> CheckTags(const GameSettings& settings, const std::string& source) {
  // The table refers to the strings inside `settings` without copying them; comparing a
  // std::string with the carried tag compares the text, not the pointers.
  const struct {
    const char* key;
    const std::string& value;
    const char* carried;
  } tags[] = {{"FinishTag", settings.FinishTag, road_tags::kFinish},
              {"FlyTag", settings.FlyTag, road_tags::kFly},
              {"HoleTag", settings.HoleTag, road_tags::kHole}};
  for (const auto& tag : tags) {
    if (tag.value != tag.carried)
      return source + ": " + tag.key + ": " + Quoted(tag.value) + " is carried by no piece of the road (it tags them " +
             Quoted(tag.carried) + ")";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::shared_ptr<GameAssets>> GameAssets::Load(const GameOptions& options, std::string& error) {
  const std::filesystem::path& dir = options.contentDir;
  if (!std::filesystem::is_directory(dir)) {
    error = "content folder not found: " + dir.string();
    return std::nullopt;
  }
  auto assets = std::make_shared<GameAssets>();
  assets->options = options;
  assets->settings = std::make_shared<GameSettings>();
  const std::string settingsPath = (dir / "settings" / "game_settings.json").string();
  auto json = json::ParseFile(settingsPath, error);
  if (!json) return std::nullopt;
  JsonReader reader(*json, settingsPath);
  if (!ReadGameSettings(reader, *assets->settings)) {
    // A read can fail without a recorded error, so a general text stands in and the caller still
    // gets a message.
    error = reader.Errors().empty() ? settingsPath + ": unreadable settings" : reader.Errors().front();
    return std::nullopt;
  }
  if (auto unwinnable = CheckTags(*assets->settings, settingsPath)) {
    error = *unwinnable;
    return std::nullopt;
  }
  auto levels = LoadLevelList((dir / "levels").string(), error);
  if (!levels) return std::nullopt;
  assets->levels = std::move(*levels);
  for (size_t i = 0; i < assets->levels.levels.size(); ++i) {
    const LevelData& level = assets->levels.levels[i];
    const float seconds = level.RoadLength() / assets->settings->MaxSpeed;
    // Negated so that a NaN is refused as well as a time that is too long. A road of 6000 at speed
    // 10 takes exactly 600 s and passes.
    if (!(seconds <= kMaxLevelSeconds)) {
      // An infinite time is capped at 1e9 for the message, since converting infinity to an integer
      // is undefined.
      error = settingsPath + ": MaxSpeed: at " + std::to_string(assets->settings->MaxSpeed) + " the bride needs " +
              std::to_string(static_cast<long long>(std::min(seconds, 1e9f))) + " s to run " + level.name +
              ", more than the " + std::to_string(static_cast<int>(kMaxLevelSeconds)) + " s a level may last";
      return std::nullopt;
    }
  }
  if (assets->levels.generatedAfterList) {
    auto generated = LoadGeneratedLevels((dir / "generation" / "pieces.json").string(), error);
    if (!generated) return std::nullopt;
    assets->generated = BuildGeneratedLevelTemplates(*generated);
  }
  assets->skins = SkinsLoader::Load((dir / "skins" / "skins.json").string());
  for (const std::string& problem : assets->skins.errors) Log::Error(problem);
  return assets;
}

// The pointer leads into this object's own list, so it holds only while the assets live and the
// list is unchanged; of two levels with one name the first is found.
const LevelData* GameAssets::Level(const std::string& sceneName) const {
  for (const LevelData& level : levels.levels)
    if (level.name == sceneName) return &level;
  return nullptr;
}

}  // namespace lv
