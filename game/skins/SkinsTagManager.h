#pragma once
// SkinsTagManager: the registry of the skin tags in use, as one container of every tag
// and one per kind of value. Position 0 of each typed container is that kind's not-set
// tag; skins are laid out after the typed containers.

#include <memory>
#include <string>

#include "engine/core/DataAsset.h"
#include "engine/core/Json.h"
#include "game/skins/SkinsTagsContainer.h"

namespace lv {

class SkinsTagManager : public DataAsset {
 public:
  /// An empty registry (filled by authoring or by FromJson).
  SkinsTagManager() = default;

  const SkinsTagsContainer& AllSkinTagsContainer() const { return allSkinTagsContainer; }
  const SkinsTagsContainer& ColorSkinTagsContainer() const { return colorSkinTagsContainer; }
  const SkinsTagsContainer& GradientSkinTagsContainer() const { return gradientSkinTagsContainer; }
  const SkinsTagsContainer& SpriteSkinTagsContainer() const { return spriteSkinTagsContainer; }
  SkinsTagsContainer& AllSkinTagsContainer() { return allSkinTagsContainer; }
  SkinsTagsContainer& ColorSkinTagsContainer() { return colorSkinTagsContainer; }
  SkinsTagsContainer& GradientSkinTagsContainer() { return gradientSkinTagsContainer; }
  SkinsTagsContainer& SpriteSkinTagsContainer() { return spriteSkinTagsContainer; }

  /// Adds a tag to the container of its kind (after that kind's not-set tag, added first
  /// when missing) and to the container of all tags. Undefined tags go to "all" only.
  void Register(const SkinTag& tag);
  /// The registered tag with this name (any kind), or the empty tag.
  SkinTag Find(const std::string& name) const;

  /// The registry described by {"colors": [...], "gradients": [...], "sprites": [...]}
  /// (arrays of tag names). Errors name the source and key; what is valid is kept.
  static std::shared_ptr<SkinsTagManager> FromJson(JsonReader& reader);
  static std::shared_ptr<SkinsTagManager> LoadFile(const std::string& path, std::string& error);

 private:
  SkinsTagsContainer allSkinTagsContainer;
  SkinsTagsContainer colorSkinTagsContainer;
  SkinsTagsContainer gradientSkinTagsContainer;
  SkinsTagsContainer spriteSkinTagsContainer;
};

}  // namespace lv
