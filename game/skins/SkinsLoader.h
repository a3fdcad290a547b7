#pragma once
// SkinsLoader: reads the authored colour themes: a list file naming the tag registry and
// the skin files, and each skin as {"name", "colors": {tag: colour}, "gradients": {tag:
// [{"time", "color"(, "alpha")}...]}, "sprites": {tag: {"name", "size"}}}. Every problem
// is reported with its file and key; a bad skin file is left out, a tag the registry does
// not know is an error, and a registry tag a skin leaves out is white (with a warning).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/skins/Skin.h"
#include "game/skins/SkinsTagManager.h"

namespace lv {

class SkinsManager;
class SceneObject;

struct SkinsContent {
  std::shared_ptr<SkinsTagManager> registry;
  std::vector<SkinRef> skins;
  float lerpTime = 0.5f;
  int levelsPerSkin = 1;
  /// Problems found, each naming its file and key; empty when all was well.
  std::vector<std::string> errors;

  /// Hands the registry, timing and skins to the manager without announcing a skin: the
  /// manager's first frame (or the next level change) picks the level's one.
  void ApplyTo(SkinsManager& manager) const;
};

class SkinsLoader {
 public:
  /// Reads the list file (`skins.json` in the content's skins folder, say) and what it names,
  /// relative to the list file's folder.
  static SkinsContent Load(const std::string& listPath);
  /// One skin, checked against `registry`; null (with `errors` filled) when unusable.
  static SkinRef ReadSkin(JsonReader& reader, const SkinsTagManager& registry, std::vector<std::string>& warnings);
  static SkinRef LoadSkinFile(const std::string& path, const SkinsTagManager& registry, std::vector<std::string>& errors);

  /// What a main scene needs for its themes: the skins manager (with the authored skins of
  /// `listPath`, each problem logged as an error) and the stored-skins manager, on `managers`.
  static SkinsManager& AddManagers(SceneObject& managers, const std::string& listPath);
};

}  // namespace lv
