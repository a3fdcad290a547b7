// The game executable as a user runs it: exit codes, the one-line faults, the fall-back
// to headless without a display, and screenshots written where asked.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/CommandOutcome.h"

namespace lv {
namespace {

namespace fs = std::filesystem;

using Outcome = CommandOutcome;

Outcome Launch(const std::string& arguments, const std::string& environment = "SDL_VIDEODRIVER=offscreen") {
  return RunCommand(environment + " " LV_GAME_EXECUTABLE " " + arguments);
}

class GameExecutableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("lv-app-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    prefs = " --prefs " + (folder / "prefs.db").string();
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder;
  std::string prefs;
};

TEST_F(GameExecutableTest, BadCommandLinesEndWithOneLineAndExitCodeTwo) {
  for (const char* args : {"--no-such-option", "--dt zero", "--max-frames -3", "--content /no/such/place",
                           "--screenshot-every 5", "extra", "--scene nosuch", "--levels \"\"",
                           "--prefs \"\"", "--prefs /dev/null", "--max-frames 99999999999999999999"}) {
    const Outcome run = Launch(args);
    EXPECT_EQ(run.exitCode, 2) << args << ": " << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << args << ": " << run.output;
    EXPECT_EQ(run.output.rfind("longveil: ", 0), 0u) << run.output;
  }
}

TEST_F(GameExecutableTest, HelpSucceeds) {
  const Outcome run = Launch("--help");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.output.find("--headless"), std::string::npos);
}

TEST_F(GameExecutableTest, HeadlessRunsTheFramesAskedForAndStops) {
  const Outcome run = Launch("--headless --max-frames 30" + prefs);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(fs::exists(folder / "prefs.db"));
}

TEST_F(GameExecutableTest, WithoutADisplayItPlaysHeadlessWithANote) {
  const Outcome run = Launch("--max-frames 10" + prefs, "SDL_VIDEODRIVER= DISPLAY= WAYLAND_DISPLAY=");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("no display found; playing headless"), std::string::npos) << run.output;
}

TEST_F(GameExecutableTest, AnOffscreenDriverAskedForByNameIsDrawnToLikeAWindow) {
  const fs::path shot = folder / "window.png";
  const Outcome run = Launch("--max-frames 5 --screenshot " + shot.string() + prefs);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("headless"), std::string::npos) << run.output;
  EXPECT_TRUE(fs::exists(shot));
}

TEST_F(GameExecutableTest, TheFirstFrameOnScreenIsPrintedOnceWhenAsked) {
  const auto lines = [](const std::string& text) {
    size_t count = 0;
    for (size_t at = text.find("first frame\n"); at != std::string::npos; at = text.find("first frame\n", at + 1)) ++count;
    return count;
  };
  const Outcome asked = Launch("--max-frames 4 --print-first-frame" + prefs);
  EXPECT_EQ(asked.exitCode, 0) << asked.output;
  EXPECT_EQ(lines(asked.output), 1u) << asked.output;
  const Outcome quiet = Launch("--max-frames 4" + prefs);
  EXPECT_EQ(lines(quiet.output), 0u) << quiet.output;
  // Headless frames are never put on a screen.
  const Outcome headless = Launch("--headless --max-frames 4 --print-first-frame" + prefs);
  EXPECT_EQ(lines(headless.output), 0u) << headless.output;
}

// Bad input met at start-up: each is named in one clear line and the run goes on where it
// can. Shown on a screen, the start screen comes first and the store and the content are
// read behind it, so what they hold is said after the first frame; a headless run reads
// them before it.
TEST_F(GameExecutableTest, BadInputAtStartUpIsNamedAndTheStartScreenIsShownFirst) {
  const fs::path emptyContent = folder / "no-content";
  fs::create_directories(emptyContent);
  const fs::path damaged = folder / "damaged.db";
  {
    // An SQLite header over pages that are not a database.
    std::ofstream out(damaged, std::ios::binary);
    out << std::string("SQLite format 3\0", 16) << std::string("\x10\x00\x01\x01\x00\x40\x20\x20", 8)
        << std::string(4072, '\xff');
  }
  // A game folder whose font is not a font: content and sounds are the repository's.
  const fs::path game = folder / "game";
  fs::create_directories(game / "assets" / "fonts");
  fs::create_directory_symlink(fs::path(LV_SOURCE_DIR) / "content", game / "content");
  fs::create_directory_symlink(fs::path(LV_SOURCE_DIR) / "assets" / "sounds", game / "assets" / "sounds");
  { std::ofstream(game / "assets" / "fonts" / "DejaVuSans.ttf") << "not a font"; }
  const std::string cache = "SDL_VIDEODRIVER=offscreen XDG_CACHE_HOME=" + (folder / "cache").string();

  const fs::path notAStore = folder / "notes.txt";
  { std::ofstream(notAStore) << "not a database"; }

  enum class Said { BeforeAnyFrame, AfterTheFirstFrame, WithNoFrame };
  struct Case {
    const char* name;
    std::string arguments;
    int exitCode;
    std::string message;
    Said when;
  };
  const std::string settings = (emptyContent / "settings" / "game_settings.json").string();
  const Case cases[] = {
      {"content refused", "--content " + emptyContent.string() + prefs, 1,
       "longveil: " + settings + ": file not found", Said::AfterTheFirstFrame},
      {"content refused headless", "--headless --content " + emptyContent.string() + prefs, 1,
       "longveil: " + settings + ": file not found", Said::WithNoFrame},
      {"damaged store", "--prefs " + damaged.string(), 0, "preference store \"" + damaged.string() + "\" is damaged",
       Said::AfterTheFirstFrame},
      {"store path not a store", "--prefs " + notAStore.string(), 2,
       "longveil: --prefs: \"" + notAStore.string() + "\" is not a preference store", Said::WithNoFrame},
      {"font not a font", "--content " + (game / "content").string() + prefs, 0,
       (game / "assets" / "fonts" / "DejaVuSans.ttf").string() + " is not a TrueType font; no text is drawn",
       Said::BeforeAnyFrame},
  };
  for (const Case& c : cases) {
    const Outcome run = Launch("--max-frames 6 --print-first-frame " + c.arguments, cache);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.name << ": " << run.output;
    const size_t said = run.output.find(c.message);
    ASSERT_NE(said, std::string::npos) << c.name << ": " << run.output;
    EXPECT_EQ(run.output.find(c.message, said + 1), std::string::npos) << c.name << ": said once";
    const size_t shown = run.output.find("first frame\n");
    if (c.when == Said::WithNoFrame) {
      EXPECT_EQ(shown, std::string::npos) << c.name << ": " << run.output;
    } else {
      ASSERT_NE(shown, std::string::npos) << c.name << ": " << run.output;
      EXPECT_EQ(shown < said, c.when == Said::AfterTheFirstFrame) << c.name << ": " << run.output;
    }
  }
  std::ifstream kept(notAStore);
  std::string text;
  std::getline(kept, text);
  EXPECT_EQ(text, "not a database") << "a file that is not a store is left as it is";
  EXPECT_TRUE(fs::exists(damaged.string() + ".corrupt-1")) << "the damaged store is kept aside";
}

// A first launch (an empty user cache) takes the font's distance field baked with the
// game: nothing is baked at run time, so nothing is cached and nothing is said about it.
TEST_F(GameExecutableTest, AFirstLaunchTakesTheFontBakedWithTheGameAndCachesNothing) {
  const fs::path cache = folder / "cache";
  const Outcome run = Launch("--headless --max-frames 2" + prefs, "SDL_VIDEODRIVER=offscreen XDG_CACHE_HOME=" + cache.string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("font bake"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(cache / "longveil" / "DejaVuSans.sdf"));
}

TEST_F(GameExecutableTest, ScreenshotsAreWrittenOffscreenAsANumberedSeriesAndTheLastFrame) {
  const fs::path shot = folder / "shot.png";
  const Outcome run = Launch("--headless --max-frames 20 --screenshot-every 10 --screenshot " + shot.string() + prefs);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(fs::exists(shot));
  EXPECT_TRUE(fs::exists(folder / "shot-000010.png"));
  EXPECT_TRUE(fs::exists(folder / "shot-000020.png"));
  EXPECT_FALSE(fs::exists(folder / "shot-000030.png"));
  // A PNG, 540 x 960, as the portrait window.
  FILE* f = std::fopen(shot.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char header[24] = {};
  ASSERT_EQ(std::fread(header, 1, sizeof header, f), sizeof header);
  std::fclose(f);
  EXPECT_EQ(header[1], 'P');
  EXPECT_EQ((header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19], 540);
  EXPECT_EQ((header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23], 960);
}

TEST_F(GameExecutableTest, AScreenshotPathThatIsAFolderIsRefused) {
  const fs::path blocked = folder / "taken";
  fs::create_directories(blocked);  // a folder where the file should go
  const Outcome run = Launch("--headless --max-frames 2 --screenshot " + blocked.string() + prefs);
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find(blocked.string()), std::string::npos) << run.output;
}

// A disk that takes only a few kilobytes per file (the shell's file-size limit stands in
// for a full disk): the run ends with exit code 1 and a message, and no truncated file is
// left under the name asked for.
TEST_F(GameExecutableTest, OutputThatCannotBeWrittenWholeIsAnErrorAndLeavesNoTruncatedFile) {
  const std::string fullDisk = "trap '' XFSZ; ulimit -f 8; SDL_VIDEODRIVER=offscreen";
  const fs::path shot = folder / "shot.png";
  const Outcome drawn = Launch("--headless --max-frames 3 --screenshot " + shot.string() + prefs, fullDisk);
  EXPECT_EQ(drawn.exitCode, 1) << drawn.output;
  EXPECT_NE(drawn.output.find("cannot write \"" + shot.string() + "\""), std::string::npos) << drawn.output;
  EXPECT_FALSE(fs::exists(shot));
  EXPECT_FALSE(fs::exists(shot.string() + ".part"));

  const fs::path events = folder / "events.jsonl";
  const std::string earlier(6000, 'x');
  { std::ofstream(events) << earlier << '\n'; }
  const Outcome logged = Launch("--headless --levels 1 --analytics " + events.string() + prefs, fullDisk);
  EXPECT_EQ(logged.exitCode, 1) << logged.output;
  EXPECT_NE(logged.output.find("analytics"), std::string::npos) << logged.output;
  EXPECT_EQ(fs::file_size(events), earlier.size() + 1) << "the earlier file is left as it was";
  EXPECT_FALSE(fs::exists(events.string() + ".part"));
}

TEST_F(GameExecutableTest, EventLogIsReplacedByACompleteOneWhenTheRunEnds) {
  const fs::path events = folder / "events.jsonl";
  { std::ofstream(events) << "{\"event\":\"earlier\"}\n"; }
  const Outcome run = Launch("--headless --levels 1 --analytics " + events.string() + prefs);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::ifstream in(events);
  std::string first, line;
  std::getline(in, first);
  int lines = 1;
  while (std::getline(in, line)) ++lines;
  EXPECT_EQ(first, "{\"event\":\"earlier\"}");
  EXPECT_GT(lines, 1) << "this run's events follow the earlier ones";
  EXPECT_FALSE(fs::exists(events.string() + ".part"));
}

}  // namespace
}  // namespace lv
