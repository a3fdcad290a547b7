// Text helpers: colour tags, separator replacement, file and class names, title case and
// display names.
#include <gtest/gtest.h>

#include "game/core/StringExtensions.h"

namespace lv {
namespace {

using namespace StringExtensions;

// Feeds short literals to the text helpers and compares the exact result, with empty input among
// the cases for most of them. The helpers are called as plain functions and share no state, so the
// order of the checks does not matter.
TEST(StringExtensionsTest, SetColorWritesTheRichTextTag) {
  EXPECT_EQ(SetColor("+5", Color(0, 1, 0, 1)), "<color=00FF00FF>+5</color>");
  // Channels are written as two hex digits each in the order red, green, blue, alpha; 0.5 becomes
  // 80.
  EXPECT_EQ(SetColor("x", Color(1, 0.5f, 0, 0)), "<color=FF800000>x</color>");
  EXPECT_EQ(SetColor("x", "#12ab"), "<color=#12ab>x</color>");
}

TEST(StringExtensionsTest, ReplaceCollapsesRunsAndDropsEnds) {
  EXPECT_EQ(Replace("a,,b,", ",", "-"), "a-b");
  // Here each character of the second argument is a separator by itself, and the mixed run ",;"
  // still gives one "+". The list overload below matches whole strings instead.
  EXPECT_EQ(Replace(",a;b,;c", ",;", "+"), "a+b+c");
  EXPECT_EQ(Replace("one--two->three", std::vector<std::string>{"--", "->"}, " "), "one two three");
  EXPECT_EQ(Replace("", ",", "-"), "");
}

TEST(StringExtensionsTest, FileAndClassNamesLoseForbiddenCharacters) {
  EXPECT_EQ(ToValidFileName("level: 3?*"), "level 3");
  EXPECT_EQ(ToValidFileName(""), "");
  EXPECT_EQ(ToValidClassName("Road Piece (Clone) [2]{x}"), "RoadPieceClone2x");
  EXPECT_NE(INVALID_FILE_NAME_CHARACTERS().find('/'), std::string::npos);
}

TEST(StringExtensionsTest, TitleCases) {
  // A word wholly in capitals is kept, while "wORLD" is lowered after its first letter. The
  // unmodified variant only raises first letters and keeps the spaces.
  EXPECT_EQ(ToTitleCase("hello wORLD NASA"), "Hello World NASA");
  EXPECT_EQ(ToTitleCaseUnmodified(" hello  wORLD"), " Hello  WORLD");
  EXPECT_EQ(ToTitleCaseUnmodified(""), "");
}

TEST(StringExtensionsTest, DisplayValuesSpaceOutCapitals) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"SliderBackground", "Slider Background"}, {"ABC", "A B C"}, {"Max Speed", "Max Speed"},
               {"maxSpeed", "max Speed"}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(ToDisplayValue(c.in), c.out) << c.in;
  EXPECT_EQ(ToTaggedDisplayValue("MainColorType", "Type"), "[Type] Main Color");
  // The 9 is how many characters to cut from the end: "ColorType" goes, leaving "Main". Without it
  // only the tag's own length is cut.
  EXPECT_EQ(ToTaggedDisplayValue("MainColorType", "Type", 9), "[Type] Main");
  EXPECT_EQ(ToTaggedDisplayValue("BaseColor", "Type"), "[Type] Base Color");
}

}  // namespace
}  // namespace lv
