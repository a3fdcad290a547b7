// Stored skins: the keys, a round trip through a real store file, and damaged entries.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "game/skins/SkinsSerializeManager.h"
#include "tests/game/skins/SkinsFixture.h"

namespace lv {
namespace {

using namespace testing_skins;

// Saves and loads skins through the engine's preference store and checks what comes back. The
// serializer writes the manager's current skins as JSON text, one key per index plus a count key,
// and a load reads the count, rebuilds that many skins and replaces the manager's set. The default
// skins use the same layout under keys of their own. Several tests change the stored text or count
// between the two steps, so the save has to come first: it creates the keys that are then
// overwritten.
struct StoredSkinsWorld : SkinsWorld {
  SkinsSerializeManager* serializer;
  explicit StoredSkinsWorld(int count = 2) : SkinsWorld(count) {
    // The base has already built and started the world here. The serializer gets an object of its
    // own and is not handed the manager.
    serializer = &engine.CreateObject("Serializer").AddComponent<SkinsSerializeManager>();
  }
};

TEST(SkinsSerializeManagerTest, KeysAreThePlainConcatenations) {
  // Stored skins are found by these exact strings, so changing one would leave earlier saves
  // unread. The index is appended without padding.
  EXPECT_EQ(SkinsSerializeManager::GetSkinKey(0, false), "Skin 0");
  EXPECT_EQ(SkinsSerializeManager::GetSkinKey(12, true), "DefaultSkin 12");
  EXPECT_EQ(SkinsSerializeManager::GetSerializedSkinsCountKey(false), "SkinCount");
  EXPECT_EQ(SkinsSerializeManager::GetSerializedSkinsCountKey(true), "DefaultSkinCount");
}

TEST(SkinsSerializeManagerTest, TheStoredTextHasTheDocumentedShape) {
  auto registry = MakeRegistry();
  // Quarters are exact in binary, so they appear in the text as 0.25, 0.5 and 0.75 without
  // rounding digits.
  SkinRef skin = MakeSkin(*registry, Color(0.25f, 0.5f, 0.75f, 1));
  skin->SetSprite(kBadge, MakeSprite("badge", {2, 3}));
  const std::string text = SkinsSerializeManager::ToJsonText(*skin);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test. It stops before the id, whose value the test leaves open.
  EXPECT_EQ(text.rfind(R"({"Colors":[{"SkinTag":{"name":"Road","id":)", 0), 0u) << text;
  // The tag type is stored as a number, 1 for a colour, so renumbering SkinTagType would change
  // the meaning of skins already stored.
  EXPECT_NE(text.find(R"("skinTagType":1},"Color":{"r":0.25,"g":0.5,"b":0.75,"a":1.0}})"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("Gradients":[{"SkinTag":{"name":"GradientBackground")"), std::string::npos);
  EXPECT_NE(text.find(R"("Sprite":{"name":"badge","size":[2.0,3.0]})"), std::string::npos) << text;
}

TEST(SkinsSerializeManagerTest, SkinsRoundTripThroughAStoreFile) {
  const std::string path = (std::filesystem::temp_directory_path() / "lv_skins_roundtrip.db").string();
  // A file left by an earlier run could bring its own keys, and the check that Skin 2 is absent
  // needs an empty store.
  std::filesystem::remove(path);
  {
    // The inner scope destroys this world, and with it the store it owns, before the second world
    // opens the same file. What is loaded below has therefore been through the disk.
    StoredSkinsWorld world(2);
    world.engine.SetPrefs(std::make_unique<PreferenceStore>(path));
    // Only one skin gets a sprite, so the round trip covers a set sprite as well as an empty one.
    world.skins[1]->SetSprite(kBadge, MakeSprite("badge", {2, 3}));
    world.serializer->SaveCurrentSkins();
    EXPECT_EQ(world.engine.Prefs().GetInt("SkinCount"), 2);
    EXPECT_TRUE(world.engine.Prefs().HasKey("Skin 0"));
    EXPECT_TRUE(world.engine.Prefs().HasKey("Skin 1"));
    EXPECT_FALSE(world.engine.Prefs().HasKey("Skin 2"));
  }
  // Starts with no skins, so the two found after the load cannot be its own.
  StoredSkinsWorld world(0);
  world.engine.SetPrefs(std::make_unique<PreferenceStore>(path));
  EXPECT_TRUE(world.serializer->AreSkinsSet(false));
  world.serializer->TryToLoadCustomSkins();
  ASSERT_EQ(world.manager->Skins().size(), 2u);
  EXPECT_EQ(world.manager->ActiveSkin(), nullptr);  // loading does not change the active skin
  // A new world with the same count builds equal skins, which gives the expected values although
  // the saved world is gone.
  const SkinsWorld original(2);
  for (int i = 0; i < 2; ++i) {
    const Skin& loaded = *world.manager->Skins()[static_cast<size_t>(i)];
    const Skin& made = *original.skins[static_cast<size_t>(i)];
    EXPECT_EQ(loaded.name, "Skin " + std::to_string(i));
    ASSERT_EQ(loaded.Colors.size(), made.Colors.size());
    for (size_t k = 0; k < made.Colors.size(); ++k) {
      EXPECT_TRUE(loaded.Colors[k].SkinTag.EqualsExactly(made.Colors[k].SkinTag));
      EXPECT_EQ(loaded.Colors[k].Color, made.Colors[k].Color);
    }
    ASSERT_EQ(loaded.Gradients.size(), made.Gradients.size());
    // Loading builds new gradient objects, so the contents are compared and not the references.
    for (size_t k = 0; k < made.Gradients.size(); ++k) EXPECT_EQ(*loaded.Gradients[k].Gradient, *made.Gradients[k].Gradient);
  }
  const SpriteRef badge = world.manager->Skins()[1]->GetSprite(kBadge);
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->name, "badge");
  EXPECT_EQ(badge->size, Vec2(2, 3));
  EXPECT_EQ(world.manager->Skins()[0]->GetSprite(kBadge), nullptr);
  std::filesystem::remove(path);
}

TEST(SkinsSerializeManagerTest, ADamagedStoredSkinGivesADefaultSkinAndNamesItsKey) {
  // Each text fails in a different way, from plain words to 200 open brackets, which nest too
  // deeply. The "missing lists" case lacks the Gradients and Sprites keys altogether; lists that
  // are present but empty are valid, as a later test shows.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"not JSON", "this is not a skin"},
      {"cut short", R"({"Colors":[{"SkinTag":{"name":"Road","id":1,"skinTa)"},
      {"wrong types", R"({"Colors":[{"SkinTag":{"name":7,"id":"x","skinTagType":1},"Color":"red"}],"Gradients":[],"Sprites":[]})"},
      {"missing lists", R"({"Colors":[]})"},
      {"not an object", "[1, 2, 3]"},
      {"too deep", std::string(200, '[')},
  };
  for (const auto& c : cases) {
    // Each case gets its own world, so a damaged entry or a replaced set does not reach the next
    // one.
    StoredSkinsWorld world(3);
    world.serializer->SaveCurrentSkins();
    // Damages the middle one of three skins, which leaves a good neighbour on either side.
    world.engine.Prefs().SetString("Skin 1", c.text);
    LogCapture log;
    world.serializer->LoadSkins(false);
    ASSERT_EQ(world.manager->Skins().size(), 3u) << c.what;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Skin 1\"")) << c.what;
    // One damaged skin must give exactly one error, so its neighbours may not add any.
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.what;
    EXPECT_TRUE(log.Contains(LogLevel::Message, "Trying to load 3 skins"));
    const Skin& broken = *world.manager->Skins()[1];
    ASSERT_EQ(broken.Colors.size(), 3u) << c.what;
    // The saved road colour was (0.5, 0, 0.5), so white shows that the entry came from the
    // defaults.
    EXPECT_EQ(broken.GetColor(kRoad), Color::White()) << c.what;
    // The neighbours are untouched.
    EXPECT_EQ(world.manager->Skins()[0]->GetColor(kRoad), world.skins[0]->GetColor(kRoad));
    EXPECT_EQ(world.manager->Skins()[2]->GetColor(kRoad), world.skins[2]->GetColor(kRoad));
  }
}

TEST(SkinsSerializeManagerTest, ASetWithoutColourTagsReloadsWithItsGradientsAndSprites) {
  StoredSkinsWorld world(0);
  auto registry = std::make_shared<SkinsTagManager>();
  for (const SkinTag& t : {kSky, kFog, kBadge}) registry->Register(t);
  // The manager's registry decides which defaults a loaded skin gets, so the one without colours
  // has to be in place before the load.
  world.manager->SetSkinsTagManager(registry);
  const std::vector<SkinRef> made{MakeSkin(*registry, Color(0.2f, 0.4f, 0.6f, 1)), MakeSkin(*registry, Color(0.8f, 0.1f, 0.1f, 1))};
  made[1]->SetSprite(kBadge, MakeSprite("badge", {2, 3}));
  world.manager->ReplaceSkins(made);
  world.serializer->SaveCurrentSkins();
  // The second pass reads what the first one loaded and saved again, so a loss in either direction
  // would show.
  for (int reload = 0; reload < 2; ++reload) {
    world.serializer->LoadSkins(false);
    ASSERT_EQ(world.manager->Skins().size(), 2u);
    for (size_t i = 0; i < made.size(); ++i) {
      const Skin& loaded = *world.manager->Skins()[i];
      // With no colour tags registered an empty list is the right result. It must not make the
      // load take the whole skin for an unset one and replace its gradients and sprites.
      EXPECT_TRUE(loaded.Colors.empty());
      ASSERT_EQ(loaded.Gradients.size(), 2u);
      EXPECT_EQ(*loaded.GetGradient(kSky), *made[i]->GetGradient(kSky)) << i;
      EXPECT_EQ(*loaded.GetGradient(kFog), *made[i]->GetGradient(kFog)) << i;
      ASSERT_EQ(loaded.Sprites.size(), 1u);
    }
    const SpriteRef badge = world.manager->Skins()[1]->GetSprite(kBadge);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->name, "badge");
    world.serializer->SaveCurrentSkins();  // and again from what was loaded
  }
}

// A stored skin with some lists empty (saved while the registry had no tags of that kind):
// reloading keeps every list it stored and gives only the empty ones the defaults.
struct EmptyLists {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  bool colors, gradients, sprites;  // stored empty
};

// GoogleTest finds this function through the type's namespace. Without it, a failing case would be
// shown as the raw bytes of the struct.
void PrintTo(const EmptyLists& c, std::ostream* os) { *os << c.name; }

// Has no state of its own; it ties the parameter type to the TEST_P below.
class StoredSkinWithEmptyListsTest : public ::testing::TestWithParam<EmptyLists> {};

TEST_P(StoredSkinWithEmptyListsTest, ReloadingKeepsTheStoredListsAndFillsOnlyTheEmptyOnes) {
  const EmptyLists& c = GetParam();
  StoredSkinsWorld world(2);
  // Works on a copy, so clearing lists leaves the world's own skin whole.
  Skin stored = *world.skins[1];
  stored.SetSprite(kBadge, MakeSprite("badge", {2, 3}));
  if (c.colors) stored.Colors.clear();
  if (c.gradients) stored.Gradients.clear();
  if (c.sprites) stored.Sprites.clear();
  world.serializer->SaveCurrentSkins();
  // The save above has written the count and both keys, so only the text of the second skin is
  // exchanged.
  world.engine.Prefs().SetString("Skin 1", SkinsSerializeManager::ToJsonText(stored));
  LogCapture log;
  world.serializer->LoadSkins(false);
  // An empty list is valid stored data, so filling it with defaults must not be logged as an
  // error.
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  ASSERT_EQ(world.manager->Skins().size(), 2u);
  const Skin& loaded = *world.manager->Skins()[1];
  // Built from the same registry the load uses, so the expected defaults follow any change to the
  // fixture's tags.
  Skin defaults;
  defaults.Initialize(*world.registry);

  // Each list is judged separately, against the defaults if it was stored empty and against the
  // stored skin if not. In OnlyGradients, colours and sprites are compared with the defaults and
  // gradients with the stored skin.
  ASSERT_EQ(loaded.Colors.size(), (c.colors ? defaults : stored).Colors.size());
  EXPECT_EQ(loaded.GetColor(kRoad), c.colors ? Color::White() : stored.GetColor(kRoad));
  ASSERT_EQ(loaded.Gradients.size(), (c.gradients ? defaults : stored).Gradients.size());
  EXPECT_EQ(*loaded.GetGradient(kSky), c.gradients ? *defaults.GetGradient(kSky) : *stored.GetGradient(kSky));
  ASSERT_EQ(loaded.Sprites.size(), (c.sprites ? defaults : stored).Sprites.size());
  const SpriteRef badge = loaded.GetSprite(kBadge);
  // The default for a sprite entry is no sprite, so the badge may survive only where its list was
  // stored.
  if (c.sprites) {
    EXPECT_EQ(badge, nullptr);
  } else {
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->name, "badge");
  }
}

// Each list is empty alone once, followed by a mixed case and the two extremes, none and all. The
// last argument turns the name field into the test name.
INSTANTIATE_TEST_SUITE_P(Cases, StoredSkinWithEmptyListsTest,
                         ::testing::Values(EmptyLists{"NoColours", true, false, false},
                                           EmptyLists{"NoGradients", false, true, false},
                                           EmptyLists{"NoSprites", false, false, true},
                                           EmptyLists{"OnlyGradients", true, false, true},
                                           EmptyLists{"NothingEmpty", false, false, false},
                                           EmptyLists{"AllEmpty", true, true, true}),
                         [](const ::testing::TestParamInfo<EmptyLists>& info) { return std::string(info.param.name); });

TEST(SkinsSerializeManagerTest, ACountBeyondTheStoredSkinsGivesDefaultsAndAHugeOneIsBounded) {
  StoredSkinsWorld world(1);
  world.serializer->SaveCurrentSkins();
  // Only Skin 0 has been stored, so the raised count points at two keys that do not exist. Those
  // positions are filled with default skins and the load goes on.
  world.engine.Prefs().SetInt("SkinCount", 3);
  world.serializer->LoadSkins(false);
  ASSERT_EQ(world.manager->Skins().size(), 3u);
  EXPECT_EQ(world.manager->Skins()[2]->GetColor(kVeil), Color::White());
  EXPECT_EQ(world.manager->Skins()[2]->name, "Skin 2");

  // Taken literally, this count would ask for two billion default skins. It has to be reported and
  // cut down, to no more than 1024 skins.
  world.engine.Prefs().SetInt("SkinCount", 2000000000);
  LogCapture log;
  world.serializer->LoadSkins(false);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SkinCount"));
  EXPECT_LE(world.manager->Skins().size(), 1024u);
}

TEST(SkinsSerializeManagerTest, DefaultsAreSnapshotOnceAndResetRestoresThem) {
  StoredSkinsWorld world(2);
  world.serializer->TryToSerializeDefaultSkins();
  EXPECT_EQ(world.engine.Prefs().GetInt("DefaultSkinCount"), 2);
  // The live skin changes after the snapshot. If the next call took a second one, green would
  // become the default and the reset below would bring it back.
  world.skins[0]->SetColor(kRoad, Color::Green());
  world.serializer->TryToSerializeDefaultSkins();  // already set: the first snapshot stays
  world.serializer->SaveCurrentSkins();
  // Restores one index from the snapshot, although the custom skins saved just before hold the
  // green.
  world.serializer->ResetSkin(0);
  EXPECT_NE(world.manager->Skins()[0]->GetColor(kRoad), Color::Green());
  world.serializer->ResetSkins();
  // The reset clears the custom set in the store, while the manager goes on with two skins.
  EXPECT_EQ(world.engine.Prefs().GetInt("SkinCount"), 0);
  EXPECT_FALSE(world.serializer->AreSkinsSet(false));
  EXPECT_EQ(world.manager->Skins().size(), 2u);
  // A load that took the count of 0 at its word would leave the manager without skins.
  world.serializer->TryToLoadCustomSkins();  // nothing stored: nothing replaced
  EXPECT_EQ(world.manager->Skins().size(), 2u);
}

}  // namespace
}  // namespace lv
