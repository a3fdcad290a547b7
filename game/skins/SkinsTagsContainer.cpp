/*
 * Keeps tags in insertion order and searches them linearly by SkinTag equality.
 */
#include "game/skins/SkinsTagsContainer.h"

#include <algorithm>

namespace lv {

void SkinsTagsContainer::Add(const SkinTag& skinTag, bool preventAdditionOfDuplicateTags) {
  if (preventAdditionOfDuplicateTags && Contains(skinTag)) return;
  skinTags.push_back(skinTag);
}

// A result of 0 is ambiguous; call Contains to tell a missing tag from the first one.
int SkinsTagsContainer::FindIndex(const SkinTag& skinTag) const {
  auto it = std::find(skinTags.begin(), skinTags.end(), skinTag);
  return it == skinTags.end() ? 0 : static_cast<int>(it - skinTags.begin());
}

bool SkinsTagsContainer::Contains(const SkinTag& skinTag) const {
  return std::find(skinTags.begin(), skinTags.end(), skinTag) != skinTags.end();
}

bool SkinsTagsContainer::Remove(const SkinTag& skinTag) {
  auto it = std::find(skinTags.begin(), skinTags.end(), skinTag);
  if (it == skinTags.end()) return false;
  // Later tags move down one place: after removing A from [N, A, B], B's index goes from 2 to 1.
  skinTags.erase(it);
  return true;
}

}  // namespace lv
