// Content that would make a level unwinnable, or point at what is not there, is refused
// when the game starts, with the file and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

#include "tests/e2e/GameSession.h"

namespace lv::e2e {
namespace {

namespace fs = std::filesystem;

// The shipped content with one file's text changed by `edit`.
std::string StartErrorWith(const TempDir& dir, const std::string& file,
                           const std::function<std::string(std::string)>& edit) {
  // The whole content is copied so that the edit never touches the shipped files and everything
  // else in it stays valid.
  fs::copy(fs::path(LV_SOURCE_DIR) / "content", dir / "content", fs::copy_options::recursive);
  const fs::path path = dir / "content" / file;
  std::string text;
  {
    // The scope closes the reader before the same file is opened again and truncated for writing.
    std::ifstream in(path);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  { std::ofstream(path) << edit(text); }
  GameSession session;
  session.prefsPath = dir / "prefs.db";
  session.options.contentDir = dir / "content";
  // An empty string would mean that the game started; the tests look for the file and field in it,
  // so an accepted edit fails them.
  return session.Run().startError;
}

std::function<std::string(std::string)> Replace(const std::string& pattern, const std::string& with) {
  // A pattern that matches nothing returns the text unchanged. The game would then start without
  // an error and the test would fail, so the patterns must follow the spelling and spacing of the
  // content files.
  return [=](const std::string& text) { return std::regex_replace(text, std::regex(pattern), with); };
}

TEST(ContentLimitsTest, AFinishTagNoFinishCarriesIsRefused) {
  TempDir dir;
  const std::string error =
      StartErrorWith(dir, "settings/game_settings.json", Replace("\"FinishTag\": \"Finish\"", "\"FinishTag\": \"Goal\""));
  EXPECT_NE(error.find("game_settings.json: FinishTag"), std::string::npos) << error;
  EXPECT_NE(error.find("\"Goal\""), std::string::npos) << error;
}

TEST(ContentLimitsTest, ASpeedThatNeverReachesTheFinishIsRefused) {
  TempDir dir;
  // The pattern takes any authored number, so tuning the speed does not break this test.
  const std::string error =
      StartErrorWith(dir, "settings/game_settings.json", Replace("\"MaxSpeed\": [0-9.]+", "\"MaxSpeed\": 0.1"));
  EXPECT_NE(error.find("game_settings.json: MaxSpeed"), std::string::npos) << error;
}

TEST(ContentLimitsTest, AMissingLevelFilePointsBackAtTheList) {
  TempDir dir;
  // Only the name in the list changes; no file called level33.json exists in the copy.
  const std::string error = StartErrorWith(dir, "levels/levels.json", Replace("\"level03\"", "\"level33\""));
  EXPECT_NE(error.find("level33.json: file not found"), std::string::npos) << error;
  // Entries count from zero, so the third level is levels[2]. The error has to name both the
  // absent file and the entry that asked for it.
  EXPECT_NE(error.find("levels.json: levels[2].sceneName"), std::string::npos) << error;
}

}  // namespace
}  // namespace lv::e2e
