// Reading outside JSON: bounded depth, wrong types named by file and key, defaults kept,
// unknown keys warned about.
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Quote.h"

namespace lv {
namespace {

// Feeds good and bad input to the JSON parser, the quoting helpers and the typed reader, and
// checks the messages as closely as the values. The parser reports failure through an empty result
// and an error string that starts with the file's name. The reader instead collects its errors and
// goes on, so one pass can report several bad keys, nested ones included. Its unknown-key check
// depends on what has been read, so it comes after the reads. A last test covers the log's levels
// and context.
TEST(JsonTest, ParseRejectsBadTextAndDeepNestingWithoutThrowing) {
  std::string error;
  EXPECT_FALSE(json::Parse("{\"a\": [1, 2", "level01.json", error));
  EXPECT_NE(error.find("level01.json"), std::string::npos);
  // The brackets balance, so the text is valid JSON and can be refused for its depth alone.
  const std::string deep = std::string(10000, '[') + std::string(10000, ']');
  EXPECT_FALSE(json::Parse(deep, "deep.json", error));
  EXPECT_NE(error.find("nesting"), std::string::npos);
  EXPECT_EQ(json::NestingDepth("{\"text\": \"[[[[\"}"), 1) << "brackets inside strings do not count";
  EXPECT_FALSE(json::ParseFile("/nonexistent/settings.json", error));
  EXPECT_NE(error.find("/nonexistent/settings.json"), std::string::npos);
}

struct SyntaxCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  const char* text;
  const char* where;  // what the message must name
};

class JsonSyntaxErrorTest : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(JsonSyntaxErrorTest, NamesTheLineAndColumn) {
  std::string error;
  EXPECT_FALSE(json::Parse(GetParam().text, "level03.json", error));
  // rfind from position 0 can match only at the start, which makes this a prefix check.
  EXPECT_EQ(error.rfind("level03.json: not valid JSON at ", 0), 0u) << error;
  EXPECT_NE(error.find(GetParam().where), std::string::npos) << error;
  // The cast matters where char is signed: a byte of 0x80 or more would turn negative and fail the
  // comparison.
  for (const char c : error) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "one line, no control bytes: " << error;
}

// Lines and columns count from 1. In SecondLine the text "tru" fills columns 8 to 10, and column
// 11 is where the literal breaks off. MissingComma is reported at the end of the unexpected "b",
// column 3. Unterminated has 11 characters, so its end is column 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonSyntaxErrorTest,
    ::testing::Values(SyntaxCase{"FirstByte", "x", "line 1, column 1"},
                      SyntaxCase{"SecondLine", "{\n  \"a\": tru\n}", "line 2, column 11"},
                      SyntaxCase{"MissingComma", "{\"a\": 1\n\"b\": 2}", "line 2, column 3"},
                      SyntaxCase{"Unterminated", "{\"a\": [1, 2", "line 1, column 12"},
                      SyntaxCase{"ControlByte", "[\"\x1b[31m", "line 1, column 3"},
                      SyntaxCase{"Empty", "", "line 1, column 1"}),
    [](const ::testing::TestParamInfo<SyntaxCase>& info) { return std::string(info.param.name); });

TEST(JsonTest, FilesThatAreNotContentFilesHaveTheirOwnMessages) {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("lv-json-" + std::to_string(::getpid()));
  // A folder with a content file's name: the ending must not be enough to get it read. This call
  // also creates the parent that big.json needs.
  fs::create_directories(dir / "level01.json");
  {
    // The inner scope closes the stream, so the whole file is on disk before it is parsed.
    std::ofstream big(dir / "big.json", std::ios::binary);
    // The two brackets put the file two bytes over the limit. It is otherwise a valid empty array,
    // so its size is the sole reason to refuse it.
    big << '[' << std::string(json::kMaxFileBytes, ' ') << ']';
  }
  struct Case {
    std::string path;
    const char* message;
  };
  const Case cases[] = {
      {(dir / "level01.json").string(), "is a folder, not a file"},
      {"/dev/zero", "is a device or pipe, not a file"},
      {(dir / "big.json").string(), "more than the"},
      {(dir / "missing.json").string(), "file not found"},
  };
  // The device among these cases never reaches an end of file, so it has to be refused by its kind
  // and not by reading it.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(json::ParseFile(c.path, error)) << c.path;
    EXPECT_EQ(error.rfind(c.path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  fs::remove_all(dir);
}

TEST(JsonTest, QuotingEscapesWhatWouldGarbleATerminal) {
  EXPECT_EQ(Quoted("a\nb"), "\"a\\nb\"");
  EXPECT_EQ(Quoted("\x1b[2J"), "\"\\x1b[2J\"");
  EXPECT_EQ(Quoted("say \"hi\" \\ bye"), "\"say \\\"hi\\\" \\\\ bye\"");
  // Printable escapes control bytes but adds no surrounding quotes. The byte 0x7f is escaped too,
  // although it lies above the range below 0x20.
  EXPECT_EQ(Printable("tab\there\x7f"), "tab\\x09here\\x7f");
  EXPECT_EQ(Quoted("ok"), "\"ok\"");
}

TEST(JsonTest, ReaderKeepsDefaultsReportsWrongTypesAndWarnsUnknownKeys) {
  std::string error;
  auto doc = json::Parse(R"({"speed": "fast", "count": 3, "offset": [1, 2, 3],
                            "nested": {"flag": 1}, "typo": true})",
                         "settings.json", error);
  ASSERT_TRUE(doc);
  LogCapture log;
  JsonReader r(*doc, "settings.json");
  float speed = 3;
  int count = 0;
  int missing = 9;
  Vec3 offset{0};
  bool flag = false;
  EXPECT_FALSE(r.Read("speed", speed));
  EXPECT_TRUE(r.Read("count", count));
  // An absent key is no error: Read returns true and leaves the 9 in place. False is for a value
  // that is there but does not fit.
  EXPECT_TRUE(r.Read("missing", missing));
  EXPECT_TRUE(r.Read("offset", offset));
  // The nested reader reports into its parent's errors, with the path in front: nested.flag.
  auto nested = r.Object("nested");
  ASSERT_TRUE(nested);
  EXPECT_FALSE(nested->Read("flag", flag));
  r.WarnUnknownKeys();
  EXPECT_EQ(speed, 3) << "a wrong type keeps the default";
  EXPECT_EQ(count, 3);
  EXPECT_EQ(missing, 9);
  EXPECT_EQ(offset, Vec3(1, 2, 3));
  ASSERT_EQ(r.Errors().size(), 2u);
  EXPECT_EQ(r.Errors()[0], "settings.json: speed: expected a number");
  EXPECT_EQ(r.Errors()[1], "settings.json: nested.flag: expected true or false");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "settings.json: typo: unknown key ignored"));
  // Returns false because there were errors, and logs each of the two as an entry of its own.
  EXPECT_FALSE(r.LogErrors());
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(JsonTest, NumbersBeyondAFloatAreOutOfRange) {
  std::string error;
  // These numbers fit a double but not a float, whose largest value is about 3.4028e38.
  auto doc = json::Parse(R"({"speed": 1e39, "offset": [0, -1e300, 0], "fine": 3.5e38})", "settings.json", error);
  ASSERT_TRUE(doc);
  JsonReader r(*doc, "settings.json");
  float speed = 3, fine = 0;
  Vec3 offset{1};
  EXPECT_FALSE(r.Read("speed", speed));
  // One component out of range refuses the whole vector, so the offset keeps all its defaults
  // instead of being half written.
  EXPECT_FALSE(r.Read("offset", offset));
  EXPECT_FALSE(r.Read("fine", fine)) << "just above the largest float";
  EXPECT_EQ(speed, 3);
  EXPECT_EQ(offset, Vec3(1));
  EXPECT_EQ(r.Errors()[0], "settings.json: speed: number out of range");
}

TEST(JsonTest, ColoursAndArraysOfObjects) {
  std::string error;
  auto doc = json::Parse(R"({"a": "#ff000080", "b": [0, 1, 0], "items": [{"n": 1}, {"n": "x"}]})", "skin", error);
  ASSERT_TRUE(doc);
  JsonReader r(*doc, "skin");
  Color a, b;
  EXPECT_TRUE(r.Read("a", a));
  EXPECT_TRUE(r.Read("b", b));
  EXPECT_FLOAT_EQ(a.r, 1);
  // The last two of the eight hex digits are alpha: 80 is 128 of 255, about 0.502. The
  // three-number form below gets alpha 1.
  EXPECT_NEAR(a.a, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(b, Color(0, 1, 0, 1));
  auto items = r.Array("items");
  ASSERT_EQ(items.size(), 2u);
  int n = 0;
  // The result is ignored because the error is looked up in the parent reader, where the path
  // includes the index.
  items[1].Read("n", n);
  ASSERT_EQ(r.Errors().size(), 1u);
  EXPECT_EQ(r.Errors()[0], "skin: items[1].n: expected a whole number");
}

TEST(LogTest, LevelsReachSinksWithTheirContext) {
  LogCapture log;
  Log::Message("hello");
  Log::Warning("careful");
  Log::Write(LogLevel::Error, "broken", "Bride");
  // Stops the test here on a wrong count, as the next check indexes the third entry.
  ASSERT_EQ(log.Entries().size(), 3u);
  EXPECT_EQ(log.Entries()[2].context, "Bride");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_EQ(Log::Recent().back().text, "broken");
}

}  // namespace
}  // namespace lv
