// Authored pop-up and reward settings read from JSON: values taken, defaults kept for
// missing keys, and clear errors for wrong values that leave the defaults in place.
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/effects/RewardEntitySettings.h"
#include "game/effects/TextPopUpSettings.h"

namespace lv {
namespace {

// Passes JSON text through a JsonReader into default-constructed settings, then checks the return
// value, the fields and the captured log. Wrong values must make the read return false and log an
// error, while unknown keys only warn and the read still succeeds. LogCapture has to exist before
// the read to see its messages. On a parse error this helper records a failure and returns an
// empty Json, so the test goes on without touching a missing value.
Json Parse(const std::string& text) {
  std::string error;
  auto json = json::Parse(text, "test", error);
  EXPECT_TRUE(json) << error;
  return json ? *json : Json();
}

TEST(EffectsSettingsReadingTest, PopUpSettingsTakeAuthoredValuesAndKeepTheRest) {
  // Covers a number, an enum given by name, a fraction and a vector given as an array; the keys
  // left out must keep their defaults.
  const Json json = Parse(R"({"UpDistance": 300, "scaleType": "Linear", "FadeDuration": 1.5, "_localOffset": [0, 40, 0]})");
  JsonReader reader(json, "popups.json");
  TextPopUpSettings settings;
  LogCapture log;
  EXPECT_TRUE(ReadTextPopUpSettings(reader, settings));
  EXPECT_EQ(settings.UpDistance, 300);
  EXPECT_EQ(settings.scaleType, TextPopUpSettings::ScaleType::Linear);
  EXPECT_EQ(settings.FadeDuration, 1.5f);
  EXPECT_EQ(settings._localOffset, Vec3(0, 40, 0));
  EXPECT_EQ(settings.DestroyAfterSeconds, 2.5f);  // not authored: the default
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(EffectsSettingsReadingTest, WrongPopUpValuesAreNamedAndIgnored) {
  // The key is the text the error has to contain, so the message must name the field at issue.
  struct Case { const char* json; const char* key; };
  const Case cases[] = {
      {R"({"scaleType": "Wobble"})", "scaleType"},
      {R"({"scaleType": 7})", "scaleType"},
      {R"({"FadeDuration": -1})", "FadeDuration"},
      {R"({"PunchVibrationsCount": -2})", "PunchVibrationsCount"},
      {R"({"UpDistance": "high"})", "UpDistance"},
  };
  for (const Case& c : cases) {
    const Json json = Parse(c.json);
    JsonReader reader(json, "popups.json");
    TextPopUpSettings settings;
    LogCapture log;
    EXPECT_FALSE(ReadTextPopUpSettings(reader, settings)) << c.json;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.key)) << c.json;
    // The name given to the reader must appear too, so an author can tell which file to correct.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "popups.json")) << c.json;
    // Compared with a fresh object instead of literals, so defaults can change without touching
    // this test. Checking all four fields each time also shows that one wrong key leaves the
    // others alone.
    const TextPopUpSettings defaults;
    EXPECT_EQ(settings.scaleType, defaults.scaleType);
    EXPECT_EQ(settings.FadeDuration, defaults.FadeDuration);
    EXPECT_EQ(settings.PunchVibrationsCount, defaults.PunchVibrationsCount);
    EXPECT_EQ(settings.UpDistance, defaults.UpDistance);
  }
}

TEST(EffectsSettingsReadingTest, UnknownPopUpKeysAreWarnedAbout) {
  // Differs from UpDistance only in the case of one letter, so keys are matched case-sensitively.
  const Json json = Parse(R"({"Updistance": 300})");
  JsonReader reader(json, "popups.json");
  TextPopUpSettings settings;
  LogCapture log;
  EXPECT_TRUE(ReadTextPopUpSettings(reader, settings));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Updistance"));
}

TEST(EffectsSettingsReadingTest, RewardSettingsReadRangesAndRefuseNegativeTimes) {
  const Json good = Parse(R"({"BurstRadiusMultiplier": {"Min": 50, "Max": 120},
                             "TimeToScatterPoint": {"Min": 0.2, "Max": 0.4}, "DisableAfterSeconds": 1})");
  JsonReader reader(good, "rewards.json");
  RewardEntitySettings settings;
  EXPECT_TRUE(ReadRewardEntitySettings(reader, settings));
  EXPECT_EQ(settings.BurstRadiusMultiplier.Min, 50);
  EXPECT_EQ(settings.BurstRadiusMultiplier.Max, 120);
  EXPECT_FLOAT_EQ(settings.TimeToScatterPoint.Max, 0.4f);
  EXPECT_EQ(settings.DisableAfterSeconds, 1);

  // Holds three wrong values at once: a negative bound, a negative time and a plain number where a
  // range is expected. Each must be reported, so reading cannot stop at the first.
  const Json bad = Parse(R"({"TimeToFinalPoint": {"Min": -1, "Max": 1}, "DisableAfterSeconds": -3,
                            "BurstRadiusMultiplier": 5})");
  JsonReader badReader(bad, "rewards.json");
  RewardEntitySettings kept;
  LogCapture log;
  EXPECT_FALSE(ReadRewardEntitySettings(badReader, kept));
  for (const char* key : {"TimeToFinalPoint", "DisableAfterSeconds", "BurstRadiusMultiplier"}) {
    EXPECT_TRUE(log.Contains(LogLevel::Error, key)) << key;
  }
  // The default 0 and not the authored -1; likewise the default 2 below and not -3.
  EXPECT_EQ(kept.TimeToFinalPoint.Min, 0);
  EXPECT_EQ(kept.DisableAfterSeconds, 2);
}

}  // namespace
}  // namespace lv
