// Authored level files (content/levels/*.json): any bytes give a level or an error.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

#include "content/format/LevelData.h"
#include "engine/core/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto json = lv::json::Parse(std::string(reinterpret_cast<const char*>(data), size), "level.json", error);
  if (!json) return 0;
  lv::JsonReader reader(*json, "level.json");
  if (reader.IsObject()) lv::ReadLevelData(reader, "level");
  return 0;
}
