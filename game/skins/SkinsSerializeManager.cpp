/*
 * Skins are kept in the preference store as one JSON text per index, plus a count that says how
 * many to read back. The personal set and the default set share the format and differ only by a
 * key prefix, chosen by isDefault. Saving walks the manager's cycle; loading rebuilds a list and
 * hands it over with ReplaceSkins, so the active skin stays until the next change. A text that
 * cannot be read costs only its own skin, which falls back to defaults.
 */
#include "game/skins/SkinsSerializeManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/curve/GradientJson.h"
#include "game/skins/SkinsManager.h"

namespace lv {
namespace {

using OrderedJson = nlohmann::ordered_json;

constexpr int kMaxStoredSkins = 1024;

OrderedJson TagToJson(const SkinTag& tag) {
  OrderedJson j;
  j["name"] = tag.Name();
  j["id"] = tag.Id();
  j["skinTagType"] = static_cast<int>(tag.Type());
  return j;
}

// Reads the "SkinTag" object of an entry; a missing or malformed one is an error.
std::optional<SkinTag> ReadTag(JsonReader& entry) {
  if (!entry.IsObject()) {
    entry.Fail("", "an entry must be an object");
    return std::nullopt;
  }
  if (!entry.Has("SkinTag")) {
    entry.Fail("SkinTag", "is missing");
    return std::nullopt;
  }
  std::optional<JsonReader> tag = entry.Object("SkinTag");
  if (!tag) return std::nullopt;
  std::string name;
  int type = 0;
  // If the name cannot be read the type is not tried; it stays 0 and passes the range check, so
  // only the name is reported.
  bool ok = tag->Read("name", name) && tag->Read("skinTagType", type);
  if (!tag->Has("name")) {
    tag->Fail("name", "is missing");
    ok = false;
  }
  // The range must be checked before the cast below, since any other number would give a
  // SkinTagType with no named value.
  if (type < 0 || type > 3) {
    tag->Fail("skinTagType", "must be 0 to 3");
    ok = false;
  }
  // The hash of the name is the fallback when no id is stored; a stored id wins even if it differs
  // from the hash.
  int id = SkinTag::HashName(name);
  // Read stands first so that a bad id is still reported when an earlier field has already failed.
  ok = tag->Read("id", id) && ok;
  if (!ok) return std::nullopt;
  return SkinTag::FromStored(std::move(name), id, static_cast<SkinTagType>(type));
}

// An absent list is an error, whereas a list that is present but empty is accepted.
bool RequireArray(JsonReader& reader, const char* key) {
  if (reader.Has(key)) return true;
  reader.Fail(key, "is missing");
  return false;
}

}  // namespace

// Index 2 gives "Skin 2" for the personal set and the same text behind DEFAULT_KEY for the default
// set.
std::string SkinsSerializeManager::GetSkinKey(int index, bool isDefault) {
  return (isDefault ? DEFAULT_KEY : std::string()) + "Skin " + std::to_string(index);
}

std::string SkinsSerializeManager::GetSerializedSkinsCountKey(bool isDefault) {
  return (isDefault ? DEFAULT_KEY : std::string()) + SKINS_COUNT_KEY;
}

PreferenceStore& SkinsSerializeManager::Prefs() const { return GetEngine().Prefs(); }

int SkinsSerializeManager::GetSerializedSkinsCount(bool isDefault) const {
  // A set with no stored count reads as 0 skins.
  return Prefs().GetInt(GetSerializedSkinsCountKey(isDefault), 0);
}

void SkinsSerializeManager::SetSerializedSkinsCount(int count, bool isDefault) {
  Prefs().SetInt(GetSerializedSkinsCountKey(isDefault), count);
}

// The skin's name is not written, so LoadSkin makes one up from the index. The ordered JSON type
// keeps the fields in the order they are added here.
std::string SkinsSerializeManager::ToJsonText(const Skin& skin) {
  OrderedJson root;
  OrderedJson colors = OrderedJson::array();
  for (const SkinColor& e : skin.Colors) {
    OrderedJson entry;
    entry["SkinTag"] = TagToJson(e.SkinTag);
    entry["Color"] = {{"r", e.Color.r}, {"g", e.Color.g}, {"b", e.Color.b}, {"a", e.Color.a}};
    colors.push_back(std::move(entry));
  }
  OrderedJson gradients = OrderedJson::array();
  for (const SkinGradient& e : skin.Gradients) {
    OrderedJson entry;
    entry["SkinTag"] = TagToJson(e.SkinTag);
    // A missing gradient is written as null to keep its tag in the list; FromJsonText turns it
    // back into an empty reference.
    entry["Gradient"] = e.Gradient ? OrderedJson(ToJson(*e.Gradient)) : OrderedJson();
    gradients.push_back(std::move(entry));
  }
  OrderedJson sprites = OrderedJson::array();
  for (const SkinSprite& e : skin.Sprites) {
    OrderedJson entry;
    entry["SkinTag"] = TagToJson(e.SkinTag);
    entry["Sprite"] = e.Sprite ? OrderedJson{{"name", e.Sprite->name}, {"size", {e.Sprite->size.x, e.Sprite->size.y}}}
                               : OrderedJson();
    sprites.push_back(std::move(entry));
  }
  root["Colors"] = std::move(colors);
  root["Gradients"] = std::move(gradients);
  root["Sprites"] = std::move(sprites);
  return root.dump();
}

// Reading is all or nothing: the entries go into local lists, and the skin is changed only once
// the whole text has passed. On failure the caller's skin is as it was and error holds the first
// problem.
bool SkinsSerializeManager::FromJsonText(const std::string& text, const std::string& source, Skin& skin,
                                         std::string& error) {
  std::optional<Json> json = json::Parse(text, source, error);
  if (!json) return false;
  JsonReader reader(*json, source);
  if (!reader.IsObject()) {
    error = source + ": a stored skin must be an object";
    return false;
  }
  std::vector<SkinColor> colors;
  std::vector<SkinGradient> gradients;
  std::vector<SkinSprite> sprites;
  if (RequireArray(reader, "Colors")) {
    for (JsonReader& entry : reader.Array("Colors")) {
      std::optional<SkinTag> tag = ReadTag(entry);
      if (!entry.Has("Color")) entry.Fail("Color", "is missing");
      Color color = Color::White();
      // The colour is read before the tag is tested, so a bad colour is reported even when the tag
      // is bad as well.
      if (entry.Read("Color", color) && tag) colors.emplace_back(*tag, color);
    }
  }
  if (RequireArray(reader, "Gradients")) {
    for (JsonReader& entry : reader.Array("Gradients")) {
      std::optional<SkinTag> tag = ReadTag(entry);
      GradientRef gradient;
      const Json* raw = entry.Raw("Gradient");
      if (raw && !raw->is_null()) {
        // This nested reader collects its own errors, so a failure has to be passed on to the
        // entry for the final check to see it.
        JsonReader keys(*raw, source, entry.Where("Gradient"));
        std::optional<Gradient> g = GradientFromJson(keys);
        if (g) gradient = std::make_shared<Gradient>(std::move(*g));
        else entry.Fail("Gradient", keys.Errors().empty() ? "is not a gradient" : keys.Errors().front());
      }
      if (tag) gradients.emplace_back(*tag, std::move(gradient));
    }
  }
  if (RequireArray(reader, "Sprites")) {
    for (JsonReader& entry : reader.Array("Sprites")) {
      std::optional<SkinTag> tag = ReadTag(entry);
      SpriteRef sprite;
      const Json* raw = entry.Raw("Sprite");
      if (raw && !raw->is_null()) {
        JsonReader ref(*raw, source, entry.Where("Sprite"));
        std::string name;
        Vec2 size{1, 1};
        if (!ref.IsObject()) entry.Fail("Sprite", "must be an object or null");
        else if (ref.Read("name", name) && ref.Read("size", size)) sprite = MakeSprite(name, size);
        // Copied across for the same reason as with gradients: the errors of ref are separate from
        // those of the main reader.
        for (const std::string& e : ref.Errors()) entry.Fail("Sprite", e);
      }
      if (tag) sprites.emplace_back(*tag, std::move(sprite));
    }
  }
  if (!reader.Ok()) {
    error = reader.Errors().front();
    return false;
  }
  // Nothing below this point can fail, so the three lists are replaced together.
  skin.Colors = std::move(colors);
  skin.Gradients = std::move(gradients);
  skin.Sprites = std::move(sprites);
  return true;
}

void SkinsSerializeManager::SaveSkin(int index, const Skin& skin, bool isDefault) {
  Prefs().SetString(GetSkinKey(index, isDefault), ToJsonText(skin));
}

void SkinsSerializeManager::SerializeSkins(bool isDefault) {
  SkinsManager* manager = SkinsManager::Instance();
  if (!manager) return;
  const auto& skins = manager->Skins();
  for (size_t i = 0; i < skins.size(); ++i) {
    static const Skin kEmpty;
    // An empty slot is saved as an empty skin so that the indexes in the store stay in step with
    // the cycle and the count.
    SaveSkin(static_cast<int>(i), skins[i] ? *skins[i] : kEmpty, isDefault);
  }
  // The count follows the skins it covers, and the single Commit comes after both.
  SetSerializedSkinsCount(static_cast<int>(skins.size()), isDefault);
  Prefs().Commit();
}

SkinRef SkinsSerializeManager::LoadSkin(int index, bool isDefault) {
  const std::string key = GetSkinKey(index, isDefault);
  SkinRef skin = std::make_shared<Skin>();
  // The name is set before reading because the stored text carries none.
  skin->name = "Skin " + std::to_string(index);
  const std::string text = Prefs().GetString(key);
  std::string error;
  // A missing entry is a short set, not a fault: it reads as a new skin's defaults. A read
  // skin keeps what it stored; only lists it stored empty (a registry that had no tags of
  // that kind) take the defaults.
  if (!text.empty() && !FromJsonText(text, "stored skin \"" + key + "\"", *skin, error)) {
    Log::Error("Could not read " + error + "; using a default skin instead");
  }
  // After a failed read the lists are still those of a new skin, so this call supplies the
  // defaults in that case too.
  skin->InitializeIfEmpty();
  return skin;
}

void SkinsSerializeManager::LoadSkins(bool isDefault) {
  SkinsManager* manager = SkinsManager::Instance();
  if (!manager) return;
  int n = GetSerializedSkinsCount(isDefault);
  if (n > kMaxStoredSkins || n < 0) {
    // A damaged count must not stall the game making millions of default skins.
    Log::Error("Stored \"" + GetSerializedSkinsCountKey(isDefault) + "\" says " + std::to_string(n) +
               " skins; reading at most " + std::to_string(kMaxStoredSkins));
    // A count of -5 becomes 0 and 5000 becomes 1024; the loop below relies on this bound.
    n = n < 0 ? 0 : kMaxStoredSkins;
  }
  std::vector<SkinRef> skins;
  Log::Message("Trying to load " + std::to_string(n) + " skins");
  for (int i = 0; i < n; ++i) skins.push_back(LoadSkin(i, isDefault));
  manager->ReplaceSkins(std::move(skins));
}

void SkinsSerializeManager::TryToLoadSkins(bool isDefault) {
  if (AreSkinsSet(isDefault)) LoadSkins(isDefault);
}

void SkinsSerializeManager::TryToSerializeDefaultSkins() {
  // The default set is written only while AreSkinsSet(true) is false, so skins edited later do not
  // overwrite the set that ResetSkin and ResetSkins go back to.
  if (!AreSkinsSet(true)) SerializeSkins(true);
}

void SkinsSerializeManager::ResetSkin(int index) {
  SkinsManager* manager = SkinsManager::Instance();
  // The index is checked before loading, so a bad one causes no read of the store and no log
  // entry.
  if (!manager || index < 0 || index >= static_cast<int>(manager->Skins().size())) return;
  manager->ReplaceSkin(index, LoadSkin(index, true));
}

void SkinsSerializeManager::ResetSkins() {
  LoadSkins(true);
  // Only the personal count is cleared; the personal skin texts stay under their keys until they
  // are saved over.
  SetSerializedSkinsCount(0, false);
}

}  // namespace lv
