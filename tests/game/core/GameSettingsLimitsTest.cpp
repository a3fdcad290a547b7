// The settings file's values are held within their limits: a value outside them is an
// error naming the field, and the field keeps its value.
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/core/GameSettings.h"

namespace lv {
namespace {

// One settings text with a single bad value; field is what the error message must name.
struct LimitCase {
  const char* name;
  const char* json;
  const char* field;
};

class GameSettingsLimitsTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(GameSettingsLimitsTest, OutOfRangeIsAnErrorNamingTheField) {
  std::string error;
  const auto json = json::Parse(GetParam().json, "game_settings.json", error);
  // Stops the test here on a parse failure, since the next line dereferences the result.
  ASSERT_TRUE(json) << error;
  JsonReader reader(*json, "game_settings.json");
  GameSettings settings;
  // An untouched record to compare with, so the test does not repeat the default values.
  const GameSettings defaults;
  LogCapture log;
  EXPECT_FALSE(ReadGameSettings(reader, settings));
  // Must stop the test when the list is empty, because front() on an empty vector is undefined.
  ASSERT_FALSE(reader.Errors().empty());
  // The message has to give the file and then the field, so whoever edits the settings can find
  // the entry.
  EXPECT_NE(reader.Errors().front().find(std::string("game_settings.json: ") + GetParam().field), std::string::npos)
      << reader.Errors().front();
  // In the speed and finish tag cases these show that the rejected value was not stored on the way
  // to the error.
  EXPECT_EQ(settings.MaxSpeed, defaults.MaxSpeed);
  EXPECT_EQ(settings.FinishTag, defaults.FinishTag);
}

// The values are well-formed JSON of the right type, so it is the limits that reject them.
// 2000000000 still fits a 32-bit int, one bad component spoils the whole vector, and "Hole" is
// refused because it is already the default HoleTag.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameSettingsLimitsTest,
    ::testing::Values(LimitCase{"SpeedZero", R"({"MaxSpeed": 0})", "MaxSpeed"},
                      LimitCase{"SpeedNegative", R"({"MaxSpeed": -3})", "MaxSpeed"},
                      LimitCase{"SpeedHuge", R"({"MaxSpeed": 1e30})", "MaxSpeed"},
                      LimitCase{"FlightForever", R"({"FlyDuration": 1e9})", "FlyDuration"},
                      LimitCase{"NegativeDelay", R"({"LoseLeveldelay": -1})", "LoseLeveldelay"},
                      LimitCase{"WildSpin", R"({"RotatePerFrame": [0, 1e6, 0]})", "RotatePerFrame"},
                      LimitCase{"EmptyFinishTag", R"({"FinishTag": ""})", "FinishTag"},
                      LimitCase{"FinishTagOfTheHoles", R"({"FinishTag": "Hole"})", "FinishTag"},
                      LimitCase{"VeilBeyondReach", R"({"MinBridalVeilLenghtToHappy": 2000000000})",
                                "MinBridalVeilLenghtToHappy"}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

TEST(JsonColourTest, PartsOutsideZeroToOneAndOtherShapesAreErrors) {
  // In turn: a part above 1, a part below 0, an unknown key, too few parts, and an alpha above 1
  // after three good parts.
  for (const char* text : {R"({"c": [2, 0, 0]})", R"({"c": {"r": -1}})", R"({"c": {"r": 1, "q": 0}})",
                           R"({"c": [0, 0]})", R"({"c": [0.5, 0.5, 0.5, 7]})"}) {
    std::string error;
    const auto json = json::Parse(text, "skin.json", error);
    ASSERT_TRUE(json);
    JsonReader reader(*json, "skin.json");
    // White, so that a part written too early shows: the last text would turn r into 0.5.
    Color c = Color::White();
    EXPECT_FALSE(reader.Read("c", c)) << text;
    EXPECT_EQ(c.r, 1) << "kept as it was: " << text;
    EXPECT_NE(reader.Errors().front().find("skin.json: c"), std::string::npos);
  }
}

}  // namespace
}  // namespace lv
