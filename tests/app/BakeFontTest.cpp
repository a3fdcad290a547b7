// The build's font baker: what it writes is the bake the game takes for that font; a bad
// command line or font ends with a message and writes nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/gfx/Font.h"
#include "tests/app/CommandOutcome.h"

namespace lv {
namespace {

namespace fs = std::filesystem;

CommandOutcome Bake(const std::string& arguments) { return RunCommand(LV_BAKE_FONT_EXECUTABLE " " + arguments); }

class BakeFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("lv-bake-" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder;
  const std::string font = LV_SOURCE_DIR "/assets/fonts/DejaVuSans.ttf";
};

TEST_F(BakeFontTest, TheBakeIsTheOneTheGameTakesForTheFont) {
  const fs::path bake = folder / "fonts" / "DejaVuSans.sdf";
  const CommandOutcome run = Bake(font + " " + bake.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output, "");
  Font shipped;
  ASSERT_TRUE(shipped.Load(font, "", bake.string())) << shipped.Error();
  EXPECT_EQ(shipped.Source(), Font::AtlasSource::Shipped) << shipped.Warning();
  Font baked;
  ASSERT_TRUE(baked.Load(font));
  EXPECT_EQ(shipped.AtlasPixels(), baked.AtlasPixels());
  // The build's own bake is the same file.
  Font build;
  ASSERT_TRUE(build.Load(font, "", LV_BAKED_FONT));
  EXPECT_EQ(build.Source(), Font::AtlasSource::Shipped) << build.Warning();
}

TEST_F(BakeFontTest, ABadCommandLineOrFontEndsWithAMessageAndWritesNothing) {
  EXPECT_EQ(Bake("").exitCode, 2);
  EXPECT_EQ(Bake(font).exitCode, 2);
  const fs::path bake = folder / "out.sdf";
  const CommandOutcome missing = Bake("/no/such/font.ttf " + bake.string());
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.output.find("/no/such/font.ttf"), std::string::npos) << missing.output;
  const CommandOutcome notAFont = Bake(std::string(LV_SOURCE_DIR "/README.md ") + bake.string());
  EXPECT_EQ(notAFont.exitCode, 1);
  EXPECT_NE(notAFont.output.find("is not a TrueType font"), std::string::npos) << notAFont.output;
  EXPECT_FALSE(fs::exists(bake));
  fs::create_directories(bake);  // a folder where the file should go
  const CommandOutcome blocked = Bake(font + " " + bake.string());
  EXPECT_EQ(blocked.exitCode, 1);
  EXPECT_NE(blocked.output.find(bake.string()), std::string::npos) << blocked.output;
}

}  // namespace
}  // namespace lv
