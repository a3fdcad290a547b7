#include "content/game/GameAssets.h"

#include <nlohmann/json.hpp>
#include <filesystem>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace lv {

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
    error = reader.Errors().empty() ? settingsPath + ": unreadable settings" : reader.Errors().front();
    return std::nullopt;
  }
  auto levels = LoadLevelList((dir / "levels").string(), error);
  if (!levels) return std::nullopt;
  assets->levels = std::move(*levels);
  if (assets->levels.generatedAfterList) {
    auto generated = LoadGeneratedLevels((dir / "generation" / "pieces.json").string(), error);
    if (!generated) return std::nullopt;
    assets->generated = BuildGeneratedLevelTemplates(*generated);
  }
  assets->skins = SkinsLoader::Load((dir / "skins" / "skins.json").string());
  for (const std::string& problem : assets->skins.errors) Log::Error(problem);
  return assets;
}

const LevelData* GameAssets::Level(const std::string& sceneName) const {
  for (const LevelData& level : levels.levels)
    if (level.name == sceneName) return &level;
  return nullptr;
}

}  // namespace lv
