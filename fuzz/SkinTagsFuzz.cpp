// The skin tag registry (content/skins/tags.json).
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Json.h"
#include "game/skins/SkinsTagManager.h"

// Builds a tag registry from arbitrary bytes that parse as JSON and drops the result at once.
// Bytes that do not parse return 0 as well.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto json = lv::json::Parse(std::string(reinterpret_cast<const char*>(data), size), "tags.json", error);
  if (!json) return 0;
  lv::JsonReader reader(*json, "tags.json");
  lv::SkinsTagManager::FromJson(reader);
  return 0;
}
