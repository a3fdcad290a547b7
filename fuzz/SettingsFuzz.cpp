// The game settings file (content/settings/game_settings.json).
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Json.h"
#include "game/core/GameSettings.h"

// Parses arbitrary bytes as JSON and reads the result into fresh default settings. The root's type
// is not tested here, so ReadGameSettings gets whatever kind of value parsed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto json = lv::json::Parse(std::string(reinterpret_cast<const char*>(data), size), "settings.json", error);
  if (!json) return 0;
  lv::JsonReader reader(*json, "settings.json");
  lv::GameSettings settings;
  lv::ReadGameSettings(reader, settings);
  return 0;
}
