#pragma once
// GameAssets: the authored data a running game reads, loaded and checked once before any
// scene is built, shared by the scene builders.

#include <memory>
#include <optional>
#include <string>

#include "content/game/GameContent.h"
#include "content/game/LevelList.h"
#include "content/generation/GeneratedLevels.h"
#include "game/core/GameSettings.h"
#include "game/skins/SkinsLoader.h"

namespace lv {

struct GameAssets {
  GameOptions options;
  std::shared_ptr<GameSettings> settings;
  LevelList levels;
  std::optional<GeneratedLevelTemplates> generated;  ///< when the level list asks for them
  SkinsContent skins;  ///< problems with single skins are logged, not fatal: themes are looks

  /// Loads everything under `options.contentDir`; an error naming the file and field.
  static std::optional<std::shared_ptr<GameAssets>> Load(const GameOptions& options, std::string& error);
  /// The authored level of a level scene, or null.
  const LevelData* Level(const std::string& sceneName) const;
};

}  // namespace lv
