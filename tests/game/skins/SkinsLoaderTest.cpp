// The authored themes: the shipped ones load cleanly and differ; bad files are reported.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "game/skins/ColorLAB.h"
#include "game/skins/SkinsLoader.h"
#include "game/skins/SkinsSerializeManager.h"
#include "tests/game/skins/SkinsFixture.h"

namespace lv {
namespace {

// Runs SkinsLoader on two kinds of input. Some tests read the shipped theme list from the source
// tree, which needs the build to define LV_SOURCE_DIR, and pass the result to a manager or a
// scene. The others use the SkinsLoaderFiles fixture, which writes small JSON files to a temporary
// folder and loads them from there. Load returns the skins, the tag registry and the settings
// together with a list of errors, while warnings go to the log. A LogCapture therefore has to
// exist before the call it observes.
const std::string kSkinsDir = std::string(LV_SOURCE_DIR) + "/content/skins";

TEST(SkinsLoaderTest, TheShippedThemesLoadCompleteAndDistinct) {
  LogCapture log;
  SkinsContent content = SkinsLoader::Load(kSkinsDir + "/skins.json");
  // Each load error becomes its own failure without ending the test, so one run lists them all.
  for (const std::string& e : content.errors) ADD_FAILURE() << e;
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  ASSERT_GE(content.skins.size(), 4u);
  const SkinsTagManager& registry = *content.registry;
  for (const char* name : {"Road", "RoadSide", "Background", "Bride", "Veil", "PickUp", "Obstacle", "Button",
                           "SliderFill", "TextOutline"})
    EXPECT_TRUE(registry.ColorSkinTagsContainer().Contains(SkinTag(name, SkinTagType::Color))) << name;
  for (const char* name : {"GradientBackground", "Fog"})
    EXPECT_TRUE(registry.GradientSkinTagsContainer().Contains(SkinTag(name, SkinTagType::Gradient))) << name;
  // Neighbouring themes must look different: their roads and skies are far apart in L*a*b*.
  const SkinTag road("Road", SkinTagType::Color), sky("GradientBackground", SkinTagType::Gradient);
  for (size_t i = 0; i < content.skins.size(); ++i) {
    const Skin& a = *content.skins[i];
    // The modulo pairs the last theme with the first, because levels run through the skins in a
    // repeating cycle and those two also follow each other.
    const Skin& b = *content.skins[(i + 1) % content.skins.size()];
    EXPECT_FALSE(a.name.empty());
    // One less than the container's count, because the not-set tag is counted there but gets no
    // entry in a skin.
    EXPECT_EQ(a.Colors.size(), static_cast<size_t>(registry.ColorSkinTagsContainer().Count() - 1));
    // Only the start of each sky gradient is compared, so two skies that differ just at the far
    // end would fail.
    const Color ca = a.GetGradient(sky)->Evaluate(0), cb = b.GetGradient(sky)->Evaluate(0);
    const ColorLAB la(ca), lb(cb);
    // Straight-line distance over the three axes. Differences of 12, 16 and 0 give 20, which still
    // fails because the limit itself is not enough.
    const float distance = std::hypot(la.L - lb.L, la.A - lb.A, la.B - lb.B);
    EXPECT_GT(distance, 20) << a.name << " vs " << b.name;
    EXPECT_NE(a.GetColor(road), b.GetColor(road));
  }
}

TEST(SkinsLoaderTest, ContentHandedToTheManagerDrivesTheLevels) {
  // No skins and no first frame yet: the manager picks its first skin by level on that frame, so
  // the content and the level have to be in place before Tick.
  testing_skins::SkinsWorld world(0, 0, false);
  SkinsContent content = SkinsLoader::Load(kSkinsDir + "/skins.json");
  content.ApplyTo(*world.manager);
  EXPECT_EQ(world.manager->Skins().size(), content.skins.size());
  EXPECT_EQ(world.manager->SkinsTagManager(), content.registry);
  world.levels->SetLevel(2);
  world.engine.Tick(1 / 60.0f);
  // Level 2 maps to index 1 with one level per skin; with runs of two levels it would still map to
  // index 0.
  EXPECT_EQ(world.manager->ActiveSkin(), content.skins[1].get());
}

TEST(SkinsLoaderTest, AMainSceneGetsBothManagersAndTheLevelsTheme) {
  Engine engine;
  SceneObject& managers = engine.CreateObject("Managers");
  LevelManager& levels = managers.AddComponent<LevelManager>();
  levels.SetLevel(3);
  SkinsManager& manager = SkinsLoader::AddManagers(managers, kSkinsDir + "/skins.json");
  EXPECT_NE(managers.GetComponent<SkinsSerializeManager>(), nullptr);
  // The choice of a skin waits for the manager's first frame, which the Tick below runs. Level 3
  // then gives index 2.
  EXPECT_EQ(manager.ActiveSkin(), nullptr);
  engine.Tick(1 / 60.0f);
  ASSERT_GE(manager.Skins().size(), 3u);
  EXPECT_EQ(manager.ActiveSkin(), manager.Skins()[2].get());
  // Listening starts after the good load, so an error found here belongs to the second one.
  LogCapture log;
  SceneObject& other = engine.CreateObject("Broken");
  // AddManagers returns the manager and not the loaded content, so this test can see the failed
  // load only through the log.
  SkinsLoader::AddManagers(other, kSkinsDir + "/no-such-list.json");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no-such-list.json"));
}

// Gives each test an empty folder with a minimal tags.json: two colours and one gradient. A test
// writes its skin files and the list skins.json, then calls Load.
class SkinsLoaderFiles : public ::testing::Test {
 protected:
  // One folder per test: the test runner may run this fixture's tests side by side.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              (std::string("lv_skins_loader_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // A run that is cut short never reaches TearDown, so leftovers are removed here as well. An old
  // skins.json would otherwise break the test that expects no list.
  void SetUp() override {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Write("tags.json", R"({"colors": ["Road", "Veil"], "gradients": ["Sky"]})");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // The stream is a temporary, so the file is closed by the end of the statement and can be loaded
  // at once. Writing the same name again replaces the content.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
  SkinsContent Load() { return SkinsLoader::Load((dir / "skins.json").string()); }
};

TEST_F(SkinsLoaderFiles, BadSkinFilesAreNamedAndLeftOutWhileGoodOnesLoad) {
  // Uses both colour forms, a hex string and an array. The array has three numbers, and the
  // missing alpha becomes 1.
  Write("good.json", R"({"name": "Good", "colors": {"Road": "#ff0000", "Veil": [0, 1, 0]},
                         "gradients": {"Sky": [{"time": 0, "color": "#000000"}, {"time": 1, "color": "#ffffff"}]}})");
  Write("unknown.json", R"({"colors": {"Rood": "#ff0000"}})");
  Write("badcolour.json", R"({"colors": {"Road": "red"}})");
  Write("badgradient.json", R"({"gradients": {"Sky": [{"time": 2, "color": "#000000"}]}})");
  Write("broken.json", R"({"colors": {"Road": )");
  // Each bad file has a different fault: a tag that tags.json lacks, a colour word, a key time of
  // 2, cut-off JSON, and a file that is not there. The levelsPerSkin of 0 is reported as well and
  // becomes 1.
  Write("skins.json", R"({"skins": ["good.json", "unknown.json", "badcolour.json", "badgradient.json",
                                    "broken.json", "missing.json"], "levelsPerSkin": 0})");
  SkinsContent content = Load();
  ASSERT_EQ(content.skins.size(), 1u);
  EXPECT_EQ(content.skins[0]->name, "Good");
  EXPECT_EQ(content.skins[0]->GetColor(SkinTag("Veil", SkinTagType::Color)), Color(0, 1, 0, 1));
  EXPECT_EQ(content.skins[0]->GetGradient(SkinTag("Sky", SkinTagType::Gradient))->Evaluate(0.5f).r, 0.5f);
  EXPECT_EQ(content.levelsPerSkin, 1);
  // Searches the whole list, so the checks depend neither on the order of the errors nor on their
  // full wording.
  const auto mentions = [&](const std::string& fragment) {
    for (const std::string& e : content.errors)
      if (e.find(fragment) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(mentions("unknown.json")) << ::testing::PrintToString(content.errors);
  EXPECT_TRUE(mentions("Rood"));
  EXPECT_TRUE(mentions("badcolour.json"));
  EXPECT_TRUE(mentions("badgradient.json"));
  EXPECT_TRUE(mentions("broken.json"));
  EXPECT_TRUE(mentions("missing.json"));
  EXPECT_TRUE(mentions("levelsPerSkin"));
}

TEST_F(SkinsLoaderFiles, ValuesBeyondTheThemeLimitsAreNamedAndTheSkinLeftOut) {
  // Replaces the tags.json from SetUp, because the last case needs a registered sprite tag.
  Write("tags.json", R"({"colors": ["Road"], "gradients": ["Sky"], "sprites": ["Badge"]})");
  std::string manyKeys = "[";
  // Each of the 65 keys is valid alone, so only their number can be refused. The comma goes before
  // every key but the first.
  for (int i = 0; i < 65; ++i) manyKeys += std::string(i ? "," : "") + R"({"time": 0.5, "color": "#000000"})";
  manyKeys += "]";
  // Each pair holds the start of the field path the error must name and the skin text that causes
  // it.
  const std::pair<const char*, std::string> cases[] = {
      {"colors.Road", R"({"colors": {"Road": [2, 0, 0]}})"},
      {"colors.Road", R"({"colors": {"Road": {"r": 1, "hue": 3}}})"},
      {"gradients.Sky[0].alpha", R"({"gradients": {"Sky": [{"time": 0, "color": "#000000", "alpha": 5}]}})"},
      {"gradients.Sky", R"({"gradients": {"Sky": )" + manyKeys + "}}"},
      {"sprites.Badge.size", R"({"sprites": {"Badge": {"name": "b", "size": [1e30, 1]}}})"},
  };
  for (const auto& [field, text] : cases) {
    Write("skin.json", text);
    // The excessive lerpTime is in the list and not in the skin, so every pass expects both faults
    // to be reported, neither hiding the other.
    Write("skins.json", R"({"skins": ["skin.json"], "lerpTime": 1e9})");
    SkinsContent content = Load();
    EXPECT_TRUE(content.skins.empty()) << text.substr(0, 80);
    std::string all;
    for (const std::string& e : content.errors) all += e + "\n";
    // File and field must appear together, as in "skin.json: colors.Road"; the text after them is
    // left open.
    EXPECT_NE(all.find(std::string("skin.json: ") + field), std::string::npos) << all;
    EXPECT_NE(all.find("lerpTime"), std::string::npos) << all;
  }
}

TEST_F(SkinsLoaderFiles, ATagASkinLeavesOutIsWhiteWithAWarning) {
  Write("partial.json", R"({"name": "Partial", "colors": {"Road": "#102030"}})");
  Write("skins.json", R"({"skins": ["partial.json"]})");
  LogCapture log;
  SkinsContent content = Load();
  // A left-out tag is not an error: the skin still loads, and only the log tells that defaults
  // were used.
  EXPECT_TRUE(content.errors.empty());
  ASSERT_EQ(content.skins.size(), 1u);
  EXPECT_EQ(content.skins[0]->GetColor(SkinTag("Veil", SkinTagType::Color)), Color::White());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Veil\""));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Sky\""));
}

TEST_F(SkinsLoaderFiles, AMissingListIsAnErrorAndGivesNoSkins) {
  // SetUp writes tags.json but no list, so this load meets a missing file. It must return with a
  // single error that names the list.
  SkinsContent content = Load();
  EXPECT_TRUE(content.skins.empty());
  ASSERT_EQ(content.errors.size(), 1u);
  EXPECT_NE(content.errors[0].find("skins.json"), std::string::npos);
}

}  // namespace
}  // namespace lv
