// Skin tags: the name hash, comparison by id, display names, and the tag containers.
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include "game/skins/SkinTag.h"
#include "game/skins/SkinsTagManager.h"
#include "game/skins/SkinsTagsContainer.h"

namespace lv {
namespace {

// Pins down how tags get their ids and how the containers and the registry use them. A name is
// hashed over its UTF-16 code units into a 32-bit id, and equality looks at that id alone, so
// searching and removing in a container ignore a tag's type. The registry reads names from JSON
// into one container per type, each starting with its NotSet tag. The fixed hash values guard
// against a change that would give existing names new ids.
TEST(SkinTagTest, IdsAreTheInterleavedHashOfTheName) {
  // With no characters both halves stay at 5381, and 5381 + 5381 * 1566083941 wraps in 32 bits to
  // this value.
  EXPECT_EQ(SkinTag::HashName(""), 371857150);
  EXPECT_EQ(SkinTag::HashName("NotSet"), -1018465893);
  EXPECT_EQ(SkinTag("NotSet", SkinTagType::Color).Id(), -1018465893);
  // The type takes no part in the hash, so the NotSet tags of all types share one id.
  EXPECT_EQ(SkinTag::NotSetSprite.Id(), -1018465893);
  // A character beyond the basic plane hashes as its two UTF-16 code units.
  uint32_t h1 = 5381, h2 = 5381;
  // The two halves take the code units in turn: the first goes into h1 and the second into h2.
  // Unsigned arithmetic is needed because the products are meant to wrap.
  h1 = (h1 * 33u) ^ 0xD83Du;
  h2 = (h2 * 33u) ^ 0xDC70u;
  EXPECT_EQ(SkinTag::HashName("\xF0\x9F\x91\xB0"), static_cast<int32_t>(h1 + h2 * 1566083941u));
  // The name ends at a code unit of value 0.
  EXPECT_EQ(SkinTag::HashName(std::string_view("Ab\0cd", 5)), SkinTag::HashName("Ab"));
}

TEST(SkinTagTest, TagsCompareByIdButObjectEqualityNeedsAllFields) {
  const SkinTag color("NotSet", SkinTagType::Color), sprite("NotSet", SkinTagType::Sprite);
  EXPECT_TRUE(color == sprite);
  // Equals follows the operators and ignores the type. EqualsExactly is the one to use where a
  // colour and a sprite tag of the same name must be told apart.
  EXPECT_TRUE(color.Equals(sprite));
  EXPECT_FALSE(color.EqualsExactly(sprite));
  EXPECT_TRUE(SkinTag::NotSetColor == SkinTag::NotSetGradient);
  EXPECT_EQ(SkinTag("Road", SkinTagType::Color), SkinTag("Road", SkinTagType::Undefined));
  // The hash is case-sensitive, so a name spelt with another capital is a different tag.
  EXPECT_NE(SkinTag("Road", SkinTagType::Color), SkinTag("road", SkinTagType::Color));
  EXPECT_EQ(SkinTag("Road", SkinTagType::Color).GetHashCode(), SkinTag::HashName("Road"));
  // The empty tag of an unauthored field has no name and id 0.
  EXPECT_EQ(SkinTag().Id(), 0);
  EXPECT_EQ(SkinTag().Type(), SkinTagType::Undefined);
}

TEST(SkinTagTest, ToStringIsTheDisplayName) {
  EXPECT_EQ(SkinTag::ButtonText.ToString(), "Button Text");
  EXPECT_EQ(SkinTag::SliderBackground.ToString(), "Slider Background");
  // An empty name has no first character to look at, and the display name must come back empty.
  EXPECT_EQ(SkinTag("", SkinTagType::Color).ToString(), "");
}

TEST(SkinTagTest, ContainerFindsAddsAndRemovesByEquality) {
  SkinsTagsContainer container;
  const SkinTag first("First", SkinTagType::Color), second("Second", SkinTagType::Color);
  container.Add(first, true);
  container.Add(second, true);
  // With `true` a tag that is already present is skipped, so the count stays at 2. The `false`
  // further down adds it regardless and makes a duplicate.
  container.Add(second, true);
  EXPECT_EQ(container.Count(), 2);
  EXPECT_EQ(container.FindIndex(second), 1);
  // A result of 0 does not prove that the tag is there. Callers who need to know have to ask
  // Contains.
  EXPECT_EQ(container.FindIndex(SkinTag("Missing", SkinTagType::Color)), 0);  // the same as the first tag
  container.Add(second, false);
  EXPECT_EQ(container.Count(), 3);
  EXPECT_TRUE(container.Remove(second));
  EXPECT_EQ(container.Count(), 2);
  EXPECT_TRUE(container.Contains(second));  // only the first duplicate went
  EXPECT_FALSE(container.Remove(SkinTag("Missing", SkinTagType::Color)));
  std::vector<SkinTag> copy = container.SkinTags();
  copy.clear();
  EXPECT_EQ(container.Count(), 2);
  container.Clear();
  EXPECT_EQ(container.Count(), 0);
}

TEST(SkinTagTest, RegistryPutsTheNotSetTagFirstInEachTypedContainer) {
  // The sprite list is left out on purpose: a missing list is no error and yields a container with
  // only its NotSet tag.
  const Json json = Json::parse(R"({"colors": ["Road", "Veil"], "gradients": ["Sky"]})");
  JsonReader reader(json, "tags.json");
  auto registry = SkinsTagManager::FromJson(reader);
  EXPECT_TRUE(reader.Ok());
  // Two names from the file plus the NotSet tag make three, so names from the file start at index
  // 1.
  ASSERT_EQ(registry->ColorSkinTagsContainer().Count(), 3);
  EXPECT_EQ(registry->ColorSkinTagsContainer().At(0), SkinTag::NotSetColor);
  EXPECT_EQ(registry->ColorSkinTagsContainer().At(2).Name(), "Veil");
  EXPECT_EQ(registry->GradientSkinTagsContainer().Count(), 2);
  EXPECT_EQ(registry->SpriteSkinTagsContainer().Count(), 1);
  // Find is given no type; it searches the containers by name and the tag carries the type of the
  // list it came from.
  EXPECT_EQ(registry->Find("Sky").Type(), SkinTagType::Gradient);
}

TEST(SkinTagTest, RegistryReportsBadNamesAndKeepsTheRest) {
  const Json json = Json::parse(R"({"colors": ["Road", "Road", "NotSet", ""], "gradients": 3})");
  JsonReader reader(json, "tags.json");
  auto registry = SkinsTagManager::FromJson(reader);
  // The four errors are the repeated Road, the NotSet that clashes with the built-in tag, the
  // empty name, and the gradients entry that is no list.
  EXPECT_EQ(reader.Errors().size(), 4u);
  // What remains is the NotSet tag and the first Road; a bad entry does not cost the good ones.
  EXPECT_EQ(registry->ColorSkinTagsContainer().Count(), 2);
  // The messages name the source, so an author can tell which file to correct.
  EXPECT_NE(reader.Errors()[0].find("tags.json"), std::string::npos);
}

}  // namespace
}  // namespace lv
