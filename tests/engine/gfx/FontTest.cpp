// The font's baked atlas: kept in a cache file and taken from it again, the same as a
// fresh bake; a cache that does not match or is damaged is baked afresh and replaced. A
// bake shipped with the game is taken when the cache misses, and one that is not this
// font's, or is damaged, is refused with a message naming it and baked afresh.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/gfx/Font.h"
#include "engine/gfx/FontMetrics.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextMetrics.h"

namespace lv {
namespace {

namespace fs = std::filesystem;
const std::string kFontFile = LV_SOURCE_DIR "/assets/fonts/DejaVuSans.ttf";

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("lv-font-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    cache = (folder / "cache" / "DejaVuSans.sdf").string();
    shipped = (folder / "assets" / "DejaVuSans.sdf").string();
  }
  static std::vector<unsigned char> FontBytes() {
    std::ifstream in(kFontFile, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void TearDown() override { fs::remove_all(folder); }

  static std::vector<Font::GlyphQuad> Quads(const Font& font) {
    std::vector<Font::GlyphQuad> out;
    font.Layout("Veil AV 12", 40, 0, 0, out);
    return out;
  }
  static void ExpectSame(const Font& a, const Font& b) {
    EXPECT_EQ(a.AtlasPixels(), b.AtlasPixels());
    const auto qa = Quads(a), qb = Quads(b);
    ASSERT_EQ(qa.size(), qb.size());
    for (size_t i = 0; i < qa.size(); ++i) {
      EXPECT_FLOAT_EQ(qa[i].x0, qb[i].x0);
      EXPECT_FLOAT_EQ(qa[i].u1, qb[i].u1);
    }
    EXPECT_FLOAT_EQ(a.MeasureWidth("AV", 30), b.MeasureWidth("AV", 30));  // kerning still applies
  }

  fs::path folder;
  std::string cache;
  std::string shipped;
};

TEST_F(FontTest, TheBakedAtlasIsKeptAndTakenFromTheCacheAgain) {
  Font baked;
  ASSERT_TRUE(baked.Load(kFontFile, cache)) << baked.Error();
  EXPECT_FALSE(baked.LoadedFromCache());
  ASSERT_TRUE(fs::exists(cache));
  Font cached;
  ASSERT_TRUE(cached.Load(kFontFile, cache));
  EXPECT_TRUE(cached.LoadedFromCache());
  ExpectSame(baked, cached);
  Font plain;  // without a cache at all
  ASSERT_TRUE(plain.Load(kFontFile));
  ExpectSame(plain, cached);
}

TEST_F(FontTest, ADamagedOrForeignCacheIsBakedAfreshAndReplaced) {
  Font reference;
  ASSERT_TRUE(reference.Load(kFontFile));
  const auto damage = [&](const std::string& bytes, std::streamoff keep) {
    Font writer;
    ASSERT_TRUE(writer.Load(kFontFile, cache));
    fs::resize_file(cache, static_cast<uintmax_t>(keep));
    std::ofstream(cache, std::ios::binary | std::ios::app) << bytes;
  };
  for (std::streamoff keep : {std::streamoff(0), std::streamoff(10), std::streamoff(4000)}) {
    damage("garbage", keep);
    Font font;
    ASSERT_TRUE(font.Load(kFontFile, cache)) << font.Error();
    EXPECT_FALSE(font.LoadedFromCache()) << keep;
    ExpectSame(reference, font);
    Font again;  // the bake replaced the damaged file
    ASSERT_TRUE(again.Load(kFontFile, cache));
    EXPECT_TRUE(again.LoadedFromCache()) << keep;
  }
}

// The cache is keyed by the font's size, table checksums and header, not by reading every
// byte: another revision of the font (a changed header or table checksum) is baked afresh.
TEST_F(FontTest, AnotherRevisionOfTheFontMissesTheCache) {
  std::ifstream in(kFontFile, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 64u);
  Font first;
  ASSERT_TRUE(first.LoadFromMemory(bytes, "font", cache));
  Font same;
  ASSERT_TRUE(same.LoadFromMemory(bytes, "font", cache));
  EXPECT_TRUE(same.LoadedFromCache());
  // The first table record's checksum: bytes 16..19 of the file.
  std::vector<unsigned char> revised = bytes;
  revised[17] ^= 0x5a;
  Font other;
  ASSERT_TRUE(other.LoadFromMemory(revised, "font", cache));
  EXPECT_FALSE(other.LoadedFromCache());
}

TEST_F(FontTest, AShippedBakeIsTakenWhenTheCacheMissesAndNothingIsBaked) {
  Font reference;
  ASSERT_TRUE(reference.Load(kFontFile));
  std::string error;
  ASSERT_TRUE(reference.WriteBake(shipped, error)) << error;
  Font font;
  ASSERT_TRUE(font.Load(kFontFile, cache, shipped)) << font.Error();
  EXPECT_EQ(font.Source(), Font::AtlasSource::Shipped);
  EXPECT_EQ(font.Warning(), "");
  EXPECT_FALSE(fs::exists(cache)) << "a shipped bake needs no cached copy";
  ExpectSame(reference, font);
  // A cache of this font's bake is taken before the shipped one.
  ASSERT_TRUE(reference.WriteBake(cache, error)) << error;
  Font cached;
  ASSERT_TRUE(cached.Load(kFontFile, cache, shipped));
  EXPECT_EQ(cached.Source(), Font::AtlasSource::Cache);
  EXPECT_EQ(cached.Warning(), "");
}

TEST_F(FontTest, AStaleOrDamagedShippedBakeIsRefusedByNameAndBakedAfresh) {
  Font reference;
  ASSERT_TRUE(reference.Load(kFontFile));
  std::string error;
  ASSERT_TRUE(reference.WriteBake(shipped, error)) << error;
  std::ifstream in(shipped, std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(good.size(), 1000u);
  // A bake of another revision of the font (the first table record's checksum changed).
  std::vector<unsigned char> revised = FontBytes();
  revised[17] ^= 0x5a;
  Font other;
  ASSERT_TRUE(other.LoadFromMemory(revised, "revised font"));
  const std::string stale = (folder / "stale.sdf").string();
  ASSERT_TRUE(other.WriteBake(stale, error)) << error;
  std::ifstream staleIn(stale, std::ios::binary);
  const std::string staleBytes((std::istreambuf_iterator<char>(staleIn)), std::istreambuf_iterator<char>());

  struct Case {
    const char* what;
    std::string bytes;  // the shipped file; "-" for none at all
    const char* why;
  };
  std::string flippedPixel = good, flippedGlyph = good, wrongSize = good;
  flippedPixel[good.size() - 500] ^= 0x01;
  flippedGlyph[48] ^= 0x40;
  wrongSize[28] ^= 0x01;  // the atlas width, in the header
  const Case cases[] = {
      {"stale", staleBytes, "was baked from another font or with other settings"},
      {"a flipped atlas pixel", flippedPixel, "is damaged"},
      {"a flipped glyph metric", flippedGlyph, "is damaged"},
      {"a wrong atlas size", wrongSize, "is damaged"},
      {"cut short", good.substr(0, good.size() / 2), "is damaged"},
      {"a byte too many", good + "x", "is damaged"},
      {"not a bake", "garbage", "is not a baked font atlas"},
      {"empty", "", "is not a baked font atlas"},
      {"missing", "-", "cannot be read"},
  };
  for (const Case& c : cases) {
    fs::remove(cache);
    fs::remove(shipped);
    if (c.bytes != "-") std::ofstream(shipped, std::ios::binary) << c.bytes;
    Font font;
    ASSERT_TRUE(font.Load(kFontFile, cache, shipped)) << c.what << ": " << font.Error();
    EXPECT_EQ(font.Source(), Font::AtlasSource::Baked) << c.what;
    EXPECT_EQ(font.Warning(), "font bake " + shipped + " " + c.why + ": baking " + kFontFile + " instead") << c.what;
    ExpectSame(reference, font);
    // The run-time bake is cached: the next launch neither bakes nor warns again.
    Font next;
    ASSERT_TRUE(next.Load(kFontFile, cache, shipped));
    EXPECT_EQ(next.Source(), Font::AtlasSource::Cache) << c.what;
    EXPECT_EQ(next.Warning(), "") << c.what;
  }
}

TEST_F(FontTest, ABakeThatCannotBeWrittenIsAnErrorAndLeavesNothingBehind) {
  Font unloaded;
  std::string error;
  EXPECT_FALSE(unloaded.WriteBake(shipped, error));
  EXPECT_NE(error, "");
  Font font;
  ASSERT_TRUE(font.Load(kFontFile));
  fs::create_directories(shipped);  // a folder where the file should go
  error.clear();
  EXPECT_FALSE(font.WriteBake(shipped, error));
  EXPECT_NE(error.find(shipped), std::string::npos) << error;
  EXPECT_EQ(std::distance(fs::directory_iterator(folder / "assets"), fs::directory_iterator()), 1)
      << "only the folder that was in the way";
}

TEST_F(FontTest, InstalledMetricsGiveLabelsTheWidthTheirTextIsDrawn) {
  Font font;
  ASSERT_TRUE(font.Load(kFontFile, cache));
  const FontMetrics metrics(font);
  Engine engine;
  TextLabel& label = engine.CreateObject("Label").AddComponent<TextLabel>("WAVE 10\nii");
  label.fontSize = 50;
  const float fixed = label.PreferredSize().x;
  TextMetrics::Of(engine).Install(&metrics);
  const float measured = label.PreferredSize().x;
  EXPECT_FLOAT_EQ(measured, font.MeasureWidth("WAVE 10", 50));  // the wider of the two lines
  EXPECT_NE(measured, fixed);
  TextMetrics::Of(engine).Install(nullptr);
  EXPECT_FLOAT_EQ(label.PreferredSize().x, fixed);
}

TEST_F(FontTest, ANotAFontFileIsReportedByName) {
  const fs::path fake = folder / "fake.ttf";
  std::ofstream(fake) << "not a font";
  Font font;
  EXPECT_FALSE(font.Load(fake.string(), cache));
  EXPECT_NE(font.Error().find("fake.ttf"), std::string::npos);
  EXPECT_FALSE(font.IsLoaded());
  EXPECT_FALSE(font.Load((folder / "missing.ttf").string()));
  EXPECT_NE(font.Error().find("missing.ttf"), std::string::npos);
}

}  // namespace
}  // namespace lv
