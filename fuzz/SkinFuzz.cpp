// An authored skin file (content/skins/<name>.json), read against the game's own tags.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/skins/SkinsLoader.h"
#include "game/skins/SkinsTagManager.h"

// Parses arbitrary bytes as JSON and reads the result as a skin against the tag registry. The
// registry is loaded once, on the first input, and shared by later ones, while the warnings list
// is new each time.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto registry = [] {
    std::string error;
    auto tags = lv::SkinsTagManager::LoadFile(LV_SOURCE_DIR "/content/skins/tags.json", error);
    // Falls back to a default registry when the tags file fails to load, because the pointer is
    // dereferenced below.
    return tags ? tags : std::make_shared<lv::SkinsTagManager>();
  }();
  std::string error;
  const auto json = lv::json::Parse(std::string(reinterpret_cast<const char*>(data), size), "skin.json", error);
  if (!json) return 0;
  lv::JsonReader reader(*json, "skin.json");
  std::vector<std::string> warnings;
  lv::SkinsLoader::ReadSkin(reader, *registry, warnings);
  return 0;
}
