/*
 * Theme files are turned into a SkinsContent in a fixed order: the list file, then the tag
 * registry it names, then the skin files checked against that registry. ReadSkin fills a new skin
 * from the registry and overwrites the slots the file sets. Errors are gathered rather than
 * thrown, so one run can report many problems and still return the skins that loaded. AddManagers
 * logs those errors and passes the content to the SkinsManager it has just added.
 */
#include "game/skins/SkinsLoader.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/skins/SkinsManager.h"
#include "game/skins/SkinsSerializeManager.h"

namespace lv {
namespace {

// What an authored theme may hold (the README lists them beside the format).
constexpr size_t kMaxGradientKeys = 64;
constexpr float kMaxSpriteSize = 4096;
constexpr int kMaxLevelsPerSkin = 10000;
constexpr float kMaxLerpTime = 60;

// The registry tag of `kind` called `name`, or nothing.
std::optional<SkinTag> TagOf(const SkinsTagsContainer& kind, const std::string& name) {
  // The Undefined type of the probe does not matter, since tags compare by id alone. The search
  // starts at 1, so the name in slot 0 of the container is treated as unknown; the check for
  // missing tags in ReadSkin skips the same slot.
  const SkinTag probe(name, SkinTagType::Undefined);
  for (size_t i = 1; i < kind.Tags().size(); ++i)
    if (kind.Tags()[i] == probe) return kind.Tags()[i];
  return std::nullopt;
}

// Calls `read(tag, key)` for every key of the object under `key`, failing unknown tags.
template <class F>
void ForEachAuthoredTag(JsonReader& reader, const char* key, const SkinsTagsContainer& kind, const char* kindName,
                        F&& read) {
  std::optional<JsonReader> entries = reader.Object(key);
  if (!entries) return;
  for (const auto& [name, value] : entries->Node().items()) {
    std::optional<SkinTag> tag = TagOf(kind, name);
    if (!tag) {
      // An unknown name fails the skin but not the loop, so the remaining keys are still checked
      // and reported in the same pass.
      entries->Fail(name, std::string("is not a ") + kindName + " tag of the registry");
      continue;
    }
    read(*tag, *entries, name);
  }
}

std::optional<Gradient> ReadAuthoredGradient(JsonReader& entries, const std::string& key) {
  std::vector<GradientColorKey> colors;
  std::vector<GradientAlphaKey> alphas;
  // The reader may already hold errors from earlier keys, so this count is what tells a failure of
  // this gradient from an older one.
  const size_t errorsBefore = entries.Errors().size();
  std::vector<JsonReader> keys = entries.Array(key);
  // An empty result can also mean that Array has just reported a problem; the count check avoids a
  // second error for the same key.
  if (keys.empty() && entries.Errors().size() == errorsBefore) entries.Fail(key, "needs at least one key");
  if (keys.size() > kMaxGradientKeys) {
    entries.Fail(key, "has more than " + std::to_string(kMaxGradientKeys) + " keys");
    return std::nullopt;
  }
  for (JsonReader& k : keys) {
    if (!k.IsObject()) {
      k.Fail("", "a gradient key must be an object {\"time\", \"color\"}");
      continue;
    }
    float time = 0, alpha = 1;
    Color color = Color::White();
    if (!k.Has("time")) k.Fail("time", "is missing");
    if (!k.Has("color")) k.Fail("color", "is missing");
    k.Read("time", time);
    k.Read("color", color);
    k.Read("alpha", alpha);
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(time >= 0 && time <= 1)) k.Fail("time", "must be 0 to 1");
    if (!(alpha >= 0 && alpha <= 1)) k.Fail("alpha", "must be 0 to 1");
    k.WarnUnknownKeys();
    // One authored key yields a colour key and an alpha key at the same time; without an authored
    // alpha the key is opaque.
    colors.push_back({color, time});
    alphas.push_back({alpha, time});
  }
  if (entries.Errors().size() != errorsBefore) return std::nullopt;
  return Gradient(std::move(colors), std::move(alphas));
}

// A bare file name has no parent path, so "skins.json" gives "." and the registry is then opened
// as "./tags.json".
std::string Folder(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

}  // namespace

// The content is const, so the list of skin references is copied and the manager shares the Skin
// objects with it. ReplaceSkins is used because SetSkins would start a change to the first skin.
void SkinsContent::ApplyTo(SkinsManager& manager) const {
  manager.SetSkinsTagManager(registry);
  manager.SetLerpTime(lerpTime);
  manager.SetLevelsPerSkin(levelsPerSkin);
  manager.ReplaceSkins(skins);
}

SkinRef SkinsLoader::ReadSkin(JsonReader& reader, const SkinsTagManager& registry, std::vector<std::string>& warnings) {
  if (!reader.IsObject()) {
    reader.Fail("", "a skin must be an object");
    return nullptr;
  }
  auto skin = std::make_shared<Skin>();
  // This has to come before the authored values are read: they overwrite what it sets, and a tag
  // the file leaves out keeps its default.
  skin->Initialize(registry);
  reader.Read("name", skin->name);
  std::vector<SkinTag> authored;
  ForEachAuthoredTag(reader, "colors", registry.ColorSkinTagsContainer(), "colour",
                     [&](const SkinTag& tag, JsonReader& entries, const std::string& key) {
                       Color color = Color::White();
                       if (entries.Read(key, color)) skin->SetColor(tag, color);
                       // The tag is noted even if its value could not be read; such an error makes
                       // the whole skin null further down, before the list is consulted.
                       authored.push_back(tag);
                     });
  ForEachAuthoredTag(reader, "gradients", registry.GradientSkinTagsContainer(), "gradient",
                     [&](const SkinTag& tag, JsonReader& entries, const std::string& key) {
                       if (auto g = ReadAuthoredGradient(entries, key)) skin->SetGradient(tag, std::make_shared<Gradient>(*g));
                       authored.push_back(tag);
                     });
  ForEachAuthoredTag(reader, "sprites", registry.SpriteSkinTagsContainer(), "sprite",
                     [&](const SkinTag& tag, JsonReader& entries, const std::string& key) {
                       std::optional<JsonReader> sprite = entries.Object(key);
                       std::string name;
                       Vec2 size{1, 1};
                       if (sprite && sprite->Read("name", name) && sprite->Read("size", size)) {
                         // Both sides must lie above 0 and at most 4096, so {0, 10} and {5000, 10}
                         // both fail the skin.
                         if (size.x > 0 && size.y > 0 && size.x <= kMaxSpriteSize && size.y <= kMaxSpriteSize)
                           skin->SetSprite(tag, MakeSprite(name, size));
                         else
                           sprite->Fail("size", "each side must be above 0 and at most " + std::to_string(kMaxSpriteSize));
                       }
                       authored.push_back(tag);
                     });
  reader.WarnUnknownKeys();
  // Warnings about omitted tags are produced only for a skin that will be used; a failed one
  // reports its errors alone.
  if (!reader.Ok()) return nullptr;
  const auto missing = [&](const SkinsTagsContainer& kind, const char* what) {
    for (size_t i = 1; i < kind.Tags().size(); ++i) {
      const SkinTag& tag = kind.Tags()[i];
      // The search matches by id, so it finds the tags that ForEachAuthoredTag collected from this
      // same registry.
      if (std::find(authored.begin(), authored.end(), tag) == authored.end())
        warnings.push_back(reader.Where("") + ": skin \"" + skin->name + "\" has no " + what + " for \"" + tag.Name() +
                           "\"; the default is used");
    }
  };
  missing(registry.ColorSkinTagsContainer(), "colour");
  missing(registry.GradientSkinTagsContainer(), "gradient");
  missing(registry.SpriteSkinTagsContainer(), "sprite");
  return skin;
}

SkinRef SkinsLoader::LoadSkinFile(const std::string& path, const SkinsTagManager& registry,
                                  std::vector<std::string>& errors) {
  std::string error;
  std::optional<Json> json = json::ParseFile(path, error);
  if (!json) {
    errors.push_back(error);
    return nullptr;
  }
  JsonReader reader(*json, path);
  std::vector<std::string> warnings;
  SkinRef skin = ReadSkin(reader, registry, warnings);
  // Warnings go to the log whether or not the skin loads, while errors are handed to the caller,
  // who decides how to report them.
  for (const std::string& w : warnings) Log::Warning(w);
  if (!skin) errors.insert(errors.end(), reader.Errors().begin(), reader.Errors().end());
  // An unnamed skin takes its file name without folder or extension: "skins/ocean.json" becomes
  // "ocean".
  if (skin && skin->name.empty()) skin->name = std::filesystem::path(path).stem().string();
  return skin;
}

SkinsContent SkinsLoader::Load(const std::string& listPath) {
  SkinsContent content;
  // Set up front so that the early returns below still hand back a registry that is not null.
  content.registry = std::make_shared<SkinsTagManager>();
  std::string error;
  std::optional<Json> json = json::ParseFile(listPath, error);
  if (!json) {
    content.errors.push_back(error);
    return content;
  }
  JsonReader list(*json, listPath);
  if (!list.IsObject()) {
    content.errors.push_back(listPath + ": the skin list must be an object");
    return content;
  }
  std::string registryFile = "tags.json";
  std::vector<std::string> skinFiles;
  list.Read("registry", registryFile);
  list.Read("lerpTime", content.lerpTime);
  list.Read("levelsPerSkin", content.levelsPerSkin);
  list.Read("skins", skinFiles);
  // An out-of-range value is reported and replaced, so loading goes on with a usable number: 0 or
  // 20000 both become 1.
  if (content.levelsPerSkin < 1 || content.levelsPerSkin > kMaxLevelsPerSkin) {
    list.Fail("levelsPerSkin", "must lie within 1.." + std::to_string(kMaxLevelsPerSkin));
    content.levelsPerSkin = 1;
  }
  if (!(content.lerpTime >= 0 && content.lerpTime <= kMaxLerpTime)) {
    list.Fail("lerpTime", "must lie within 0.." + std::to_string(static_cast<int>(kMaxLerpTime)) + " seconds");
    // A time of 0 makes the manager finish a blend in a single step.
    content.lerpTime = 0;
  }
  list.WarnUnknownKeys();
  // This assignment replaces the whole list, so it must stay ahead of the registry and skin errors
  // appended below.
  content.errors = list.Errors();
  const std::string folder = Folder(listPath);
  std::string registryError;
  // The registry must be loaded before the skins, because ReadSkin resolves their tag names
  // against it.
  content.registry = SkinsTagManager::LoadFile(folder + "/" + registryFile, registryError);
  if (!registryError.empty()) content.errors.push_back(registryError);
  for (const std::string& file : skinFiles) {
    // A skin that fails is dropped and later ones move up: if the second of three files is bad,
    // the third gets index 1, which changes the levels it serves.
    if (SkinRef skin = LoadSkinFile(folder + "/" + file, *content.registry, content.errors))
      content.skins.push_back(std::move(skin));
  }
  return content;
}

SkinsManager& SkinsLoader::AddManagers(SceneObject& managers, const std::string& listPath) {
  SkinsManager& manager = managers.AddComponent<SkinsManager>();
  managers.AddComponent<SkinsSerializeManager>();
  // Whatever loaded is applied even when there are errors, so a broken theme file does not stop
  // the scene from being set up.
  const SkinsContent content = Load(listPath);
  for (const std::string& e : content.errors) Log::Error(e);
  content.ApplyTo(manager);
  return manager;
}

}  // namespace lv
