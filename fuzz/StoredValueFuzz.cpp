// What the preference store hands back: numbers decoded from stored text, and a stored
// skin's text read back into a skin.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/PreferenceStore.h"
#include "game/skins/Skin.h"
#include "game/skins/SkinsSerializeManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (const auto value = lv::PreferenceStore::DecodeInt(text)) {
    if (lv::PreferenceStore::DecodeInt(std::to_string(*value)) != value) __builtin_trap();
  }
  lv::PreferenceStore::DecodeFloat(text);
  lv::Skin skin;
  std::string error;
  lv::SkinsSerializeManager::FromJsonText(text, "Skin 0", skin, error);
  return 0;
}
