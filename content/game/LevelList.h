#pragma once
// LevelList: content/levels/levels.json — the authored levels in play order and how the
// game goes on after the last of them — with every level file it names, read and checked.

#include <optional>
#include <string>
#include <vector>

#include "content/format/LevelData.h"
#include "game/level/LevelSystem.h"

namespace lv {

struct LevelList {
  bool nonRandomProgressionAfterAllLevelsComplete = false;
  bool generatedAfterList = false;  ///< past the list: generated levels instead of the pool
  std::vector<LevelSceneData> entries;
  std::vector<LevelData> levels;  ///< one per entry, same order
};

/// Reads `<dir>/levels.json` and the level files it lists; an error naming the file and
/// field when any of them is missing or wrong.
std::optional<LevelList> LoadLevelList(const std::string& dir, std::string& error);

}  // namespace lv
