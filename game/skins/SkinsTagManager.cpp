/*
 * Fills the tag registry, tag by tag through Register or from a JSON file. LoadFile parses the
 * file and gives a reader to FromJson, which checks each name and passes the accepted ones to
 * Register. Rejected names are reported and skipped, so LoadFile returns a registry in every case,
 * an empty one when the file cannot be parsed or is not an object.
 */
#include "game/skins/SkinsTagManager.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace lv {

void SkinsTagManager::Register(const SkinTag& tag) {
  SkinsTagsContainer* typed = nullptr;
  const SkinTag* notSet = nullptr;
  switch (tag.Type()) {
    case SkinTagType::Color: typed = &colorSkinTagsContainer, notSet = &SkinTag::NotSetColor; break;
    case SkinTagType::Gradient: typed = &gradientSkinTagsContainer, notSet = &SkinTag::NotSetGradient; break;
    case SkinTagType::Sprite: typed = &spriteSkinTagsContainer, notSet = &SkinTag::NotSetSprite; break;
    case SkinTagType::Undefined: break;
  }
  if (typed) {
    // The not-set tag has to go in before the first real tag, because position 0 of a typed
    // container is reserved for it.
    if (typed->Count() == 0) typed->Add(*notSet, false);
    typed->Add(tag, true);
  }
  allSkinTagsContainer.Add(tag, true);
}

SkinTag SkinsTagManager::Find(const std::string& name) const {
  // The probe's type is Undefined, so typed tags are found only as long as SkinTag equality
  // ignores the type.
  const SkinTag probe(name, SkinTagType::Undefined);
  for (const SkinTag& t : allSkinTagsContainer.Tags()) {
    if (t == probe) return t;
  }
  return SkinTag();
}

std::shared_ptr<SkinsTagManager> SkinsTagManager::FromJson(JsonReader& reader) {
  auto registry = std::make_shared<SkinsTagManager>();
  const struct {
    const char* key;
    SkinTagType type;
  } kinds[] = {{"colors", SkinTagType::Color}, {"gradients", SkinTagType::Gradient}, {"sprites", SkinTagType::Sprite}};
  for (const auto& kind : kinds) {
    // The not-set tag leads each typed container even when the kind has no tags yet.
    registry->Register(SkinTag(SkinTag::NOT_SET_SKIN_TAG_NAME, kind.type));
    std::vector<std::string> names;
    reader.Read(kind.key, names);
    for (const std::string& name : names) {
      if (name.empty() || name == SkinTag::NOT_SET_SKIN_TAG_NAME) {
        reader.Fail(kind.key, "tag name \"" + name + "\" is reserved or empty");
        continue;
      }
      const SkinTag tag(name, kind.type);
      // The check runs against the container of all tags, which Register fills for every kind, so
      // it also sees the kinds read earlier.
      if (registry->AllSkinTagsContainer().Contains(tag)) {
        reader.Fail(kind.key, "tag \"" + name + "\" is listed twice");
        continue;
      }
      registry->Register(tag);
    }
  }
  reader.WarnUnknownKeys();
  return registry;
}

std::shared_ptr<SkinsTagManager> SkinsTagManager::LoadFile(const std::string& path, std::string& error) {
  auto json = json::ParseFile(path, error);
  if (!json) return std::make_shared<SkinsTagManager>();
  JsonReader reader(*json, path);
  if (!reader.IsObject()) {
    error = path + ": the tag registry must be an object";
    return std::make_shared<SkinsTagManager>();
  }
  auto registry = FromJson(reader);
  if (!reader.Ok()) {
    // The reader's errors replace whatever `error` held, one per line.
    error.clear();
    for (const auto& e : reader.Errors()) error += (error.empty() ? "" : "\n") + e;
  }
  return registry;
}

}  // namespace lv
