// The settings provider hands out its record as the type asked for; the record's defaults
// and its JSON form.
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/core/GameSettings.h"
#include "game/core/GameSettingsExample.h"
#include "game/core/GameSettingsProvider.h"

namespace lv {
namespace {

class GameSettingsProviderTest : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(GameSettingsProviderTest, RecordOfTheRightTypeOrNull) {
  auto asset = std::make_shared<GameSettingsExample>();
  asset->Speed = {0, 0, 2};
  // The object is active, so adding the component runs its creation step at once; the static
  // lookups below depend on that.
  auto& provider = engine.CreateObject("Settings").AddComponent<GameSettingsProvider>(asset);
  // The stored record is of another type, and the answer is null rather than a pointer cast to the
  // wrong type.
  EXPECT_EQ(provider.GetSettingsExplicit<GameSettings>(), nullptr);
  EXPECT_EQ(provider.GetSettingsExplicit<GameSettingsExample>(), asset.get());
  // Asking for the base type also succeeds, with the same address.
  EXPECT_EQ(provider.GetSettingsExplicit<GameSettingsWrapper>(), asset.get());
  EXPECT_EQ(GameSettingsProvider::GetSettings<GameSettings>(), nullptr);
  ASSERT_EQ(GameSettingsProvider::GetSettings<GameSettingsExample>(), asset.get());
  EXPECT_EQ(GameSettingsProvider::GetSettings<GameSettingsExample>()->Speed.z, 2);
  EXPECT_EQ(asset->SettingsProperty->Value(), asset.get()) << "the creation step points the asset at itself";
}

TEST_F(GameSettingsProviderTest, NoAssetOrNoCreationStepYieldsNull) {
  EXPECT_EQ(GameSettingsProvider::GetSettings<GameSettings>(), nullptr) << "no provider at all";
  SceneObject& off = engine.CreateObject("Off");
  // Has to come before AddComponent: on an inactive object the creation step does not run, so the
  // provider is not registered.
  off.SetActive(false);
  auto asset = std::make_shared<GameSettings>();
  auto& provider = off.AddComponent<GameSettingsProvider>(asset);
  EXPECT_EQ(provider.GetSettingsExplicit<GameSettings>(), asset.get()) << "does not need the creation step";
  // Still null because the creation step is what fills it in.
  EXPECT_EQ(asset->SettingsProperty, nullptr);

  // Active but without an asset, so this provider registers itself with nothing to hand out.
  engine.CreateObject("Empty").AddComponent<GameSettingsProvider>();
  EXPECT_EQ(GameSettingsProvider::GetSettings<GameSettings>(), nullptr);
  // Calling through Instance() shows that a provider is registered this time, so the null comes
  // from the missing asset and not from a missing provider.
  EXPECT_EQ(GameSettingsProvider::Instance()->GetSettingsExplicit<GameSettings>(), nullptr);
}

TEST(GameSettingsTest, NewRecordCarriesTheDefaults) {
  // These values apply wherever the settings file leaves a field out, so changing a default
  // changes the game for such files.
  const GameSettings s;
  EXPECT_EQ(s.MaxSpeed, 3);
  EXPECT_EQ(s.TurnMulitplier, 1.5f);
  EXPECT_EQ(s.FlyDuration, 10);
  EXPECT_EQ(s.PathSideOffset, 0.1f);
  EXPECT_EQ(s.AccelerationDuration, 1);
  EXPECT_EQ(s.DecelerationDuration, 0.5f);
  EXPECT_EQ(s.Gravity, 15);
  EXPECT_EQ(s.GameCameraYOffset, 1);
  EXPECT_EQ(s.ChangeCameraOffsetDuration, 1);
  EXPECT_EQ(s.GroundLayer, 0u) << "no layers: every ground probe misses until one is authored";
  EXPECT_EQ(s.MinCameraZOffset, 3);
  EXPECT_EQ(s.MaxCameraZOffset, 6);
  EXPECT_EQ(s.MinVerticalArmLenght, 1);
  EXPECT_EQ(s.MaxVerticalArmLenght, 2);
  EXPECT_EQ(s.CameraValuesChangeDuration, 1);
  EXPECT_EQ(s.LoseLeveldelay, 1);
  EXPECT_EQ(s.RotatePerFrame, Vec3(0, 5, 0));
  EXPECT_EQ(s.FinishTag, "Finish");
  EXPECT_EQ(s.FlyTag, "Fly");
  EXPECT_EQ(s.HoleTag, "Hole");
  EXPECT_EQ(s.BridgeIn, "BridgeIn");
  EXPECT_EQ(s.BridgeOut, "BridgeOut");
  EXPECT_EQ(s.MinBridalVeilLenghtToHappy, 10);
  EXPECT_TRUE(s.IsBridalVeilFillBarActive);
  EXPECT_EQ(GameSettingsExample().Speed, Vec3(0));
}

TEST(GameSettingsTest, JsonOverridesWhatItNamesAndReportsWhatIsWrong) {
  std::string error;
  // Four entries, four outcomes: a plain override, a list of layer numbers, a value of the wrong
  // type and a key the record does not have.
  auto doc = json::Parse(R"({"MaxSpeed": 5, "GroundLayer": [8, 9], "FinishTag": 3, "Spead": 1})", "game_settings.json",
                         error);
  ASSERT_TRUE(doc);
  LogCapture log;
  GameSettings s;
  JsonReader reader(*doc, "game_settings.json");
  // False means that something was wrong, not that nothing was read: the good entries are applied
  // all the same.
  EXPECT_FALSE(ReadGameSettings(reader, s));
  EXPECT_EQ(s.MaxSpeed, 5);
  // Layer numbers become bits: 8 and 9 give 256 + 512 = 768.
  EXPECT_EQ(s.GroundLayer, (1u << 8) | (1u << 9));
  EXPECT_EQ(s.FinishTag, "Finish") << "the wrong type keeps the default";
  EXPECT_EQ(s.FlyDuration, 10);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "game_settings.json: FinishTag"));
  // An unknown key is just a warning, while a wrong type is an error.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Spead"));
}

TEST(GameSettingsTest, MissingOrBrokenFileKeepsEveryDefault) {
  LogCapture log;
  GameSettings s;
  EXPECT_FALSE(LoadGameSettings("/nonexistent/game_settings.json", s));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/game_settings.json"));
  const auto path = std::filesystem::temp_directory_path() / "lv_broken_settings.json";
  { std::ofstream(path) << "{\"MaxSpeed\": 4,"; }
  // The text breaks off after a complete entry. The speed stays 3 and not 4, so nothing is taken
  // from a file that fails to parse.
  EXPECT_FALSE(LoadGameSettings(path.string(), s));
  EXPECT_EQ(s.MaxSpeed, 3);
  { std::ofstream(path) << "[1, 2]"; }
  // Valid JSON this time, but the root is an array where an object is needed.
  EXPECT_FALSE(LoadGameSettings(path.string(), s));
  std::filesystem::remove(path);
  EXPECT_EQ(s.MaxSpeed, 3);
}

}  // namespace
}  // namespace lv
