// The command line: defaults, every option read, and one clear line with exit code 2 for
// each kind of fault.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/AppOptions.h"

namespace lv {
namespace {

namespace fs = std::filesystem;

// Checks ParseOptions in-process, without starting the game. Each parsing test goes through Parse,
// which puts a program name in front of the arguments and passes an executable path three folders
// below the source root. The ParseOutcome that comes back holds either options or a message with
// an exit code, so tests look at whether options are present before anything else. Default paths
// also depend on environment variables, which have to be set before the call.
ParseOutcome Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "longveil");
  return ParseOptions(args, fs::path(LV_SOURCE_DIR) / "build" / "x" / "app" / "longveil");
}

// The variables are changed between calls to show the order of choice: an XDG folder is used when
// set, and with it unset the path is built under HOME.
TEST(AppOptionsTest, DefaultsFindTheContentAndTheUsersDataFolder) {
  ::setenv("XDG_DATA_HOME", "/tmp/lv-data", 1);
  const ParseOutcome out = Parse({});
  ASSERT_TRUE(out.options) << out.message;
  const AppOptions& o = *out.options;
  EXPECT_FALSE(o.headless);
  EXPECT_FALSE(o.mute);
  EXPECT_FLOAT_EQ(o.dt, 1.0f / 60);
  EXPECT_EQ(o.maxFrames, 0);
  // Follows from the path Parse supplies: up from build/x/app through x and build is the source
  // root, where content lies.
  EXPECT_EQ(o.content, fs::path(LV_SOURCE_DIR) / "content");
  EXPECT_EQ(o.prefs, fs::path("/tmp/lv-data/longveil/prefs.db"));
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(DefaultPrefsPath(), fs::path("/home/someone/.local/share/longveil/prefs.db"));
  ::unsetenv("XDG_CACHE_HOME");
  EXPECT_EQ(DefaultCacheDir(), fs::path("/home/someone/.cache/longveil"));
  ::setenv("XDG_CACHE_HOME", "/tmp/lv-cache", 1);
  EXPECT_EQ(DefaultCacheDir(), fs::path("/tmp/lv-cache/longveil"));
}

TEST(AppOptionsTest, EveryOptionIsRead) {
  // The values have to be acceptable together: --screenshot-every is refused without --screenshot,
  // and the content folder and the scene name must exist.
  const ParseOutcome out =
      Parse({"--headless", "--dt", "0.02", "--max-frames", "300", "--prefs", "/tmp/p.db", "--content",
             LV_SOURCE_DIR "/content", "--seed", "42", "--screenshot", "/tmp/shot.png", "--screenshot-every", "60",
             "--dev", "--autopilot", "--levels", "10", "--level", "42", "--analytics", "/tmp/a.jsonl", "--scene", "sample",
             "--mute", "--print-first-frame"});
  // Stops the test here on a refusal, since the next line dereferences the optional.
  ASSERT_TRUE(out.options) << out.message;
  const AppOptions& o = *out.options;
  EXPECT_TRUE(o.headless);
  EXPECT_FLOAT_EQ(o.dt, 0.02f);
  EXPECT_EQ(o.maxFrames, 300);
  EXPECT_EQ(o.prefs, fs::path("/tmp/p.db"));
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.screenshot, fs::path("/tmp/shot.png"));
  EXPECT_EQ(o.screenshotEvery, 60);
  EXPECT_TRUE(o.dev);
  EXPECT_TRUE(o.autopilot);
  EXPECT_EQ(o.levels, 10);
  EXPECT_EQ(o.level, 42);
  EXPECT_EQ(o.analytics, fs::path("/tmp/a.jsonl"));
  EXPECT_EQ(o.scene, "sample");
  EXPECT_TRUE(o.mute);
  EXPECT_TRUE(o.printFirstFrame);
}

TEST(AppOptionsTest, FaultsGiveOneLineAndExitCodeTwo) {
  struct Case {
    std::vector<std::string> args;
    // Text that has to occur somewhere in the message, usually the option at fault or the
    // offending value.
    std::string mentions;
  };
  // The numeric rows probe the limits from both sides. 2147483648 is one more than a 32-bit int
  // holds, 99999999999 is beyond 32 unsigned bits, and 99999999999999999999 does not even fit in
  // 64. 5000000 would fit in an int, yet --levels refuses it. Control characters in a value must
  // come back spelled out, so a real newline appears in the message as a backslash and an n.
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--dt", "fast"}, "--dt"},
      {{"--dt", "0"}, "--dt"},
      {{"--dt", "-1"}, "--dt"},
      {{"--dt", "nan"}, "--dt"},
      {{"--max-frames", "-5"}, "--max-frames"},
      {{"--max-frames", "ten"}, "--max-frames"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "99999999999"}, "--seed"},
      {{"--levels", "-2"}, "--levels"},
      {{"--level", "0"}, "--level"},
      {{"--level", "2147483648"}, "--level"},
      {{"--level", "first"}, "--level"},
      {{"--screenshot-every", "10"}, "--screenshot"},
      {{"--screenshot", "/no/such/folder/shot.png"}, "/no/such/folder"},
      {{"--content", "/no/such/content"}, "/no/such/content"},
      {{"--prefs", "/tmp"}, "--prefs"},
      {{"--max-frames"}, "--max-frames"},
      {{"--max-frames", "99999999999999999999"}, "--max-frames"},
      {{"--max-frames", "9223372036854775807"}, "--max-frames"},
      {{"--screenshot-every", "9223372036854775807", "--screenshot", "/tmp/s.png"}, "--screenshot-every"},
      {{"--levels", ""}, "--levels"},
      {{"--levels", "2147483648"}, "--levels"},
      {{"--levels", "5000000"}, "--levels"},
      {{"--prefs", ""}, "--prefs"},
      {{"--prefs", "/dev/null"}, "device"},
      {{"--prefs", LV_SOURCE_DIR "/README.md"}, "not a preference store"},
      {{"--content", ""}, "--content"},
      {{"--scene", "nosuch"}, "\"nosuch\" is not a scene"},
      {{"--scene", ""}, "--scene"},
      {{"--scene", "bad\nname\x1b[2J"}, "\"bad\\nname\\x1b[2J\""},
      {{"--dt", "x\ny"}, "--dt"},
      {{"--content", "/no/such\n\x1b[31mplace"}, "\\x1b[31m"},
      {{"--analytics", "/dev/full"}, "--analytics"},
      {{"--analytics", "/tmp"}, "--analytics"},
      {{"--screenshot", "/dev/full"}, "--screenshot"},
  };
  for (const Case& c : cases) {
    const ParseOutcome out = Parse(c.args);
    EXPECT_FALSE(out.options) << c.args[0];
    EXPECT_EQ(out.exitCode, 2) << c.args[0];
    EXPECT_NE(out.message.find(c.mentions), std::string::npos) << out.message;
    // Bytes below 0x20 are control characters, newline included, so this also proves the message
    // is a single line. The cast matters where char is signed: bytes from 0x80 up would otherwise
    // compare as negative and fail.
    for (const char ch : out.message) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << "raw control byte: " << out.message;
  }
}

TEST(AppOptionsTest, HelpListsTheOptionsAndSucceeds) {
  const ParseOutcome out = Parse({"--help"});
  // Help yields no options either, so only the exit code tells it from a fault.
  EXPECT_FALSE(out.options);
  EXPECT_EQ(out.exitCode, 0);
  for (const char* option : {"--headless", "--dt", "--max-frames", "--prefs", "--content", "--seed", "--screenshot",
                             "--screenshot-every", "--dev", "--autopilot", "--levels", "--level", "--analytics", "--scene",
                             "--mute"}) {
    EXPECT_NE(out.message.find(option), std::string::npos) << option;
  }
}

TEST(AppOptionsTest, SeriesShotsAreNumberedBeforeTheExtension) {
  // The frame number is padded to six digits, so 60 becomes 000060; a name without an extension
  // gets it at the end.
  EXPECT_EQ(NumberedShot("/tmp/shots/run.png", 60), fs::path("/tmp/shots/run-000060.png"));
  EXPECT_EQ(NumberedShot("frame", 7), fs::path("frame-000007"));
}

}  // namespace
}  // namespace lv
