/*
 * Reads levels.json into a LevelList, then loads the level files it names. The entries are read
 * and checked first, the level files follow in the same order, so levels[i] belongs to entries[i].
 * A failure at either stage returns nullopt with the reason in error, and no partial list gets
 * out.
 */
#include "content/game/LevelList.h"

#include <nlohmann/json.hpp>
#include <filesystem>
#include <set>

#include "engine/core/Json.h"

namespace lv {

std::optional<LevelList> LoadLevelList(const std::string& dir, std::string& error) {
  const std::string path = dir + "/levels.json";
  auto json = json::ParseFile(path, error);
  if (!json) return std::nullopt;
  JsonReader reader(*json, path);
  LevelList list;
  reader.Read("nonRandomProgressionAfterAllLevelsComplete", list.nonRandomProgressionAfterAllLevelsComplete);
  reader.Read("generatedAfterList", list.generatedAfterList);
  std::set<std::string> seen;
  for (JsonReader& entry : reader.Array("levels")) {
    LevelSceneData data;
    entry.Read("sceneName", data.SceneName);
    entry.Read("notPlayableAfterComplete", data.NotPlayableAfterComplete);
    entry.Read("biomIndex", data.BiomIndex);
    entry.WarnUnknownKeys();
    // Scene names become file names: keep them to plain names inside the folder.
    if (data.SceneName.empty() || data.SceneName.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_-") != std::string::npos)
      entry.Fail("sceneName", "must be a plain name of lower-case letters, digits, '_' or '-'");
    else if (!seen.insert(data.SceneName).second)
      entry.Fail("sceneName", "\"" + data.SceneName + "\" is listed twice");
    // A failed entry is pushed as well, so the empty-list check below fires only when the file
    // lists no levels.
    list.entries.push_back(data);
  }
  if (list.entries.empty()) reader.Fail("levels", "needs at least one level");
  reader.WarnUnknownKeys();
  if (!reader.Ok()) {
    error = reader.Errors().front();
    return std::nullopt;
  }
  for (size_t i = 0; i < list.entries.size(); ++i) {
    const std::string file = dir + "/" + list.entries[i].SceneName + ".json";
    auto level = LoadLevelData(file, error);
    if (!level) {
      std::error_code ec;
      // The hint about levels.json is added only when the file can't be found; one that exists but
      // fails to load keeps its own message. A missing second level is reported as
      // levels[1].sceneName.
      if (!std::filesystem::exists(file, ec))
        error += " (named by " + path + ": levels[" + std::to_string(i) + "].sceneName)";
      return std::nullopt;
    }
    list.levels.push_back(std::move(*level));
  }
  return list;
}

}  // namespace lv
