#pragma once
// SkinsTagsContainer: an ordered list of skin tags (one of the registry's containers).

#include <vector>

#include "game/skins/SkinTag.h"

namespace lv {

class SkinsTagsContainer {
 public:
  static constexpr int DEFAULT_SKIN_TAGS_CAPACITY = 32;

  SkinsTagsContainer() { skinTags.reserve(DEFAULT_SKIN_TAGS_CAPACITY); }

  /// A copy of the tags, in order.
  std::vector<SkinTag> SkinTags() const { return skinTags; }
  /// The tags themselves, for walking without a copy.
  const std::vector<SkinTag>& Tags() const { return skinTags; }
  int Count() const { return static_cast<int>(skinTags.size()); }
  const SkinTag& At(int index) const { return skinTags[static_cast<size_t>(index)]; }

  void Add(const SkinTag& skinTag, bool preventAdditionOfDuplicateTags);
  /// Position of the first equal tag; 0 when none is equal (as for the first tag).
  int FindIndex(const SkinTag& skinTag) const;
  bool Contains(const SkinTag& skinTag) const;
  bool Remove(const SkinTag& skinTag);
  void Clear() { skinTags.clear(); }

 private:
  std::vector<SkinTag> skinTags;
};

}  // namespace lv
